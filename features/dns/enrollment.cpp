/*
 * Builds the what() text once, at construction, from the block's enum key name and the UTF-8
 * message, so what() only returns bytes already stored.
 */
#include "features/dns/enrollment.h"

#include <QMetaEnum>

namespace pelmora {

EnrollmentFailure::EnrollmentFailure(EnrollmentBlock block, QString message)
    : m_block(block)
    , m_message(std::move(message)) {
    const char* name = QMetaEnum::fromType<EnrollmentBlock>().valueToKey(int(block));
    m_what = QByteArray("EnrollmentFailure(") + name + "): " + m_message.toUtf8();
}

const char* EnrollmentFailure::what() const noexcept {
    return m_what.constData();
}

} // namespace pelmora
