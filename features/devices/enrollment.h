#pragma once

#include "core/network/api_exception.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace pelmora {

namespace EnrollmentBlockNs {
Q_NAMESPACE
/// Why this device could not obtain its resolver address.
enum class EnrollmentBlock {
    atDeviceCap,           ///< the plan's device limit is reached
    deviceAlreadyEnrolled, ///< the service holds this installation under another account
    issuingUnavailable,    ///< the service cannot issue an address right now
    unreachable,           ///< the service could not be reached or refused otherwise
};
Q_ENUM_NS(EnrollmentBlock)
} // namespace EnrollmentBlockNs
using EnrollmentBlockNs::EnrollmentBlock;

/// This device's place on the service: its id and its personal resolver
/// address. `signedOut` (labels of devices the service signed out to make
/// room) is filled only on a fresh registration, never on a cached value.
struct Enrollment {
    qint64 deviceId = 0;
    QString resolverUrl;
    QStringList signedOut;
    friend bool operator==(const Enrollment&, const Enrollment&) = default;
};

/// What made an enrollment fail.
enum class EnrollmentCause {
    apiCall,         ///< a call to the service failed (EnrollmentFailure::apiError)
    notEnrolled,     ///< a rotation was asked for with nothing cached
    issuedUnusable,  ///< registered, but without a token or an address
    rotatedUnusable, ///< rotated, but without a token or an address
};

/// The enrollment could not be obtained. It records the cause, never display
/// text: presentError() words it.
class EnrollmentFailure : public std::exception {
public:
    EnrollmentFailure(EnrollmentBlock block, ApiException apiError);
    EnrollmentFailure(EnrollmentBlock block, EnrollmentCause cause);

    EnrollmentBlock block() const { return m_block; }
    EnrollmentCause cause() const { return m_cause; }
    /// The failed call, for EnrollmentCause::apiCall.
    const std::optional<ApiException>& apiError() const { return m_apiError; }
    const char* what() const noexcept override;

private:
    EnrollmentBlock m_block;
    EnrollmentCause m_cause;
    std::optional<ApiException> m_apiError;
    QByteArray m_what;
};

/// The Persian text shown for `failure`: the failed call's text from the
/// error presenter, or the devices feature's own.
QString presentError(const EnrollmentFailure& failure);

} // namespace pelmora
