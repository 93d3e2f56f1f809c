#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>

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

/// The enrollment could not be obtained. `message` is Persian text for the
/// user.
class EnrollmentFailure : public std::exception {
public:
    EnrollmentFailure(EnrollmentBlock block, QString message);

    EnrollmentBlock block() const { return m_block; }
    QString message() const { return m_message; }
    const char* what() const noexcept override;

private:
    EnrollmentBlock m_block;
    QString m_message;
    QByteArray m_what;
};

} // namespace pelmora
