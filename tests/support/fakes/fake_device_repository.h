#pragma once

#include "core/network/api_exception.h"
#include "features/devices/device_repository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace pelmora::test {

/// The devices repository without a service: a roster in memory, every
/// call recorded, and the next call failed on request. For controller
/// tests that need neither root, a namespace nor the stand-in.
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
        co_return DeviceRoster::fromJson(QJsonObject{{QStringLiteral("items"), m_devices}});
    }
    QCoro::Task<Device> rotate(qint64 deviceId) override {
        calls << QStringLiteral("rotate %1").arg(deviceId);
        failIfAsked();
        co_return Device::fromJson(
            QJsonObject{{QStringLiteral("id"), deviceId},
                        {QStringLiteral("has_token"), true},
                        {QStringLiteral("doh_url"), dohUrlFor(deviceId) + QStringLiteral("-new")}});
    }
    QCoro::Task<Device> rename(qint64 deviceId, QString label) override {
        calls << QStringLiteral("rename %1 %2").arg(deviceId).arg(label);
        failIfAsked();
        co_return Device::fromJson(
            QJsonObject{{QStringLiteral("id"), deviceId}, {QStringLiteral("label"), label}});
    }
    QCoro::Task<void> revoke(qint64 deviceId) override {
        calls << QStringLiteral("revoke %1").arg(deviceId);
        failIfAsked();
        co_return;
    }

    /// The next call fails with this error.
    std::optional<ApiException> failNext;
    QStringList calls;

private:
    static QString dohUrlFor(qint64 id) {
        return QStringLiteral("https://resolver.pelmora.test/dns-query/token-%1").arg(id);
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
