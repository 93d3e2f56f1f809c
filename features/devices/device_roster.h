#pragma once

#include "features/devices/device.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace pelmora {

/// The account's devices and the plan's device allowance (the reply of the
/// device list). Immutable.
class DeviceRoster {
    Q_GADGET
    Q_PROPERTY(QList<pelmora::Device> items READ items CONSTANT FINAL)
    Q_PROPERTY(qint64 maxDevices READ maxDevices CONSTANT FINAL)
    Q_PROPERTY(qint64 used READ used CONSTANT FINAL)
    Q_PROPERTY(QString planName READ planName CONSTANT FINAL)
    Q_PROPERTY(bool issuingAvailable READ issuingAvailable CONSTANT FINAL)

public:
    DeviceRoster() = default;

    /// Reads the list reply. Entries of `items` that are not objects are
    /// skipped; a present value of the wrong type (or a device entry that
    /// fails to read) fails the whole read with ApiException.
    static DeviceRoster fromJson(const QJsonObject& object);

    QList<Device> items() const { return m_items; }
    /// How many devices the plan allows; 1 when the reply does not say.
    qint64 maxDevices() const { return m_maxDevices; }
    qint64 used() const { return m_used; }
    QString planName() const { return m_planName; }
    /// False only when the service said it cannot issue new addresses now.
    bool issuingAvailable() const { return m_issuingAvailable; }

    friend bool operator==(const DeviceRoster&, const DeviceRoster&) = default;

private:
    QList<Device> m_items;
    qint64 m_maxDevices = 1;
    qint64 m_used = 0;
    QString m_planName;
    bool m_issuingAvailable = true;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::DeviceRoster)
