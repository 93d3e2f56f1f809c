#pragma once

#include "core/network/api_exception.h"
#include "features/devices/device_repository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace pelmora::test {

/// The devices repository without a service: a roster in memory (renames,
/// new addresses and revocations change it), every call recorded, and the
/// next call failed on request. For controller tests that need neither
/// root, a namespace nor the stand-in.
class FakeDeviceRepository final : public DeviceRepository {
public:
    QCoro::Task<Device> registerDevice(QString appVersion, DeviceIdentity identity) override {
        calls << QStringLiteral("register %1 %2").arg(appVersion, identity.label());
        failIfAsked();
        const qint64 id = ++m_lastId;
        QJsonObject device{{QStringLiteral("id"), id},
                           {QStringLiteral("label"), identity.label()},
                           {QStringLiteral("has_token"), true},
                           {QStringLiteral("doh_url"), dohUrlFor(id)}};
        m_devices.append(device);
        co_return Device::fromJson(device);
    }
    QCoro::Task<DeviceRoster> list() override {
        calls << QStringLiteral("list");
        failIfAsked();
        QJsonObject reply = allowance;
        reply.insert(QStringLiteral("items"), m_devices);
        co_return DeviceRoster::fromJson(reply);
    }
    QCoro::Task<Device> rotate(qint64 deviceId) override {
        calls << QStringLiteral("rotate %1").arg(deviceId);
        failIfAsked();
        const QString rotated = dohUrlFor(deviceId) + QStringLiteral("-new");
        change(deviceId, QStringLiteral("doh_url"), rotated);
        co_return Device::fromJson(QJsonObject{{QStringLiteral("id"), deviceId},
                                               {QStringLiteral("has_token"), true},
                                               {QStringLiteral("doh_url"), rotated}});
    }
    QCoro::Task<Device> rename(qint64 deviceId, QString label) override {
        calls << QStringLiteral("rename %1 %2").arg(deviceId).arg(label);
        failIfAsked();
        change(deviceId, QStringLiteral("label"), label);
        co_return Device::fromJson(
            QJsonObject{{QStringLiteral("id"), deviceId}, {QStringLiteral("label"), label}});
    }
    QCoro::Task<void> revoke(qint64 deviceId) override {
        calls << QStringLiteral("revoke %1").arg(deviceId);
        failIfAsked();
        for (qsizetype i = 0; i < m_devices.size(); ++i) {
            if (m_devices.at(i).toObject().value(QStringLiteral("id")).toInteger() == deviceId)
                m_devices.removeAt(i--);
        }
        co_return;
    }

    /// Adds a device entry as the service sends it.
    void add(const QJsonObject& device) { m_devices.append(device); }
    /// Removes every device entry.
    void clear() { m_devices = QJsonArray(); }
    /// The allowance keys of the list reply (`max_devices`, `used`,
    /// `issuing_available`…).
    QJsonObject allowance;

    /// The next call fails with this error.
    std::optional<ApiException> failNext;
    QStringList calls;

private:
    static QString dohUrlFor(qint64 id) {
        return QStringLiteral("https://resolver.pelmora.test/dns-query/token-%1").arg(id);
    }
    void change(qint64 deviceId, const QString& key, const QString& value) {
        for (qsizetype i = 0; i < m_devices.size(); ++i) {
            QJsonObject device = m_devices.at(i).toObject();
            if (device.value(QStringLiteral("id")).toInteger() != deviceId)
                continue;
            device.insert(key, value);
            m_devices.replace(i, device);
        }
    }
    void failIfAsked() {
        if (failNext) {
            const ApiException error = *failNext;
            failNext.reset();
            throw error;
        }
    }

    QJsonArray m_devices;
    qint64 m_lastId = 0;
};

} // namespace pelmora::test
