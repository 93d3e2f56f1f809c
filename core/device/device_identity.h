#pragma once

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace pelmora {

class DeviceInfo;
class PreferencesFile;

/// Who this installation is to the service: a stable random identifier,
/// made once per installation and kept in the preferences store (it
/// survives sign-out), and the descriptive fields sent when the device
/// registers. Immutable.
class DeviceIdentity {
    Q_GADGET
    Q_PROPERTY(QString deviceIdHash READ deviceIdHash CONSTANT FINAL)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(QString model READ model CONSTANT FINAL)
    Q_PROPERTY(QString platform READ platform CONSTANT FINAL)

public:
    DeviceIdentity() = default;
    DeviceIdentity(QString deviceIdHash, QString label, QString model, QString platform);

    /// The installation identifier, sent as `device_id_hash` exactly as
    /// stored (no hash is applied to it).
    QString deviceIdHash() const { return m_deviceIdHash; }
    QString label() const { return m_label; }
    QString model() const { return m_model; }
    QString platform() const { return m_platform; }

    /// Reads the identifier from `preferences`, replacing a missing one or
    /// one shorter than 8 characters with the 32 hexadecimal digits of a
    /// new random UUID (stored at once, so a second call on the same
    /// preferences gives the same value), and describes the computer from
    /// `info`: the name trimmed and cut to 60 characters as `label` and
    /// `model`, platform "windows"; an empty name gives the generic
    /// Windows label; a name that cannot be read gives the generic device
    /// fields with platform "other".
    static QCoro::Task<DeviceIdentity> load(PreferencesFile& preferences, const DeviceInfo& info);

    friend bool operator==(const DeviceIdentity&, const DeviceIdentity&) = default;

private:
    QString m_deviceIdHash;
    QString m_label;
    QString m_model;
    QString m_platform;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::DeviceIdentity)
