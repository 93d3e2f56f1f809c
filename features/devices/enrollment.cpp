/*
 * Builds an EnrollmentFailure's what() text from its block's enum name and its cause, and words a
 * failure for the user, preferring the failed call's text over the feature's own.
 */
#include "features/devices/enrollment.h"

#include "core/errors/error_presenter.h"
#include "features/devices/devices_texts.h"

#include <QMetaEnum>

namespace pelmora {
namespace {
const char* causeName(EnrollmentCause cause) {
    switch (cause) {
    case EnrollmentCause::apiCall:
        return "apiCall";
    case EnrollmentCause::notEnrolled:
        return "notEnrolled";
    case EnrollmentCause::issuedUnusable:
        return "issuedUnusable";
    case EnrollmentCause::rotatedUnusable:
        // Falls out to the return below, so every path returns a name.
        break;
    }
    return "rotatedUnusable";
}

QByteArray whatOf(EnrollmentBlock block, const QByteArray& cause) {
    const char* name = QMetaEnum::fromType<EnrollmentBlock>().valueToKey(int(block));
    // E.g. unreachable with notEnrolled reads "EnrollmentFailure(unreachable): notEnrolled".
    return QByteArray("EnrollmentFailure(") + name + "): " + cause;
}
} // namespace

EnrollmentFailure::EnrollmentFailure(EnrollmentBlock block, ApiException apiError)
    : m_block(block)
    , m_cause(EnrollmentCause::apiCall)
    , m_apiError(std::move(apiError))
    , m_what(whatOf(block, m_apiError->what())) {}

EnrollmentFailure::EnrollmentFailure(EnrollmentBlock block, EnrollmentCause cause)
    : m_block(block)
    , m_cause(cause)
    , m_what(whatOf(block, causeName(cause))) {}

const char* EnrollmentFailure::what() const noexcept {
    return m_what.constData();
}

QString presentError(const EnrollmentFailure& failure) {
    if (failure.apiError())
        return presentError(*failure.apiError());
    switch (failure.cause()) {
    case EnrollmentCause::notEnrolled:
        return DevicesTexts::notEnrolled();
    case EnrollmentCause::rotatedUnusable:
        return DevicesTexts::rotateFailed();
    case EnrollmentCause::apiCall:
    // Neither has a text of its own here, so both fall to the issuingUnavailable text.
    case EnrollmentCause::issuedUnusable:
        break;
    }
    return DevicesTexts::issuingUnavailable();
}

} // namespace pelmora
