#pragma once

#include "core/device/device_identity.h"
#include "features/devices/device.h"
#include "features/devices/device_roster.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace pelmora {

class ApiClient;

/// The service API for the account's devices. Every call fails with
/// ApiException when the service cannot be reached, refuses the request or
/// sends a reply the records cannot read.
class DeviceRepository {
public:
    DeviceRepository() = default;
    virtual ~DeviceRepository() = default;
    DeviceRepository(const DeviceRepository&) = delete;
    DeviceRepository& operator=(const DeviceRepository&) = delete;

    /// POST /api/user/devices with `label`, `platform`, `model`,
    /// `app_version` and `device_id_hash`; the registered device, whose
    /// `signedOut` names the devices the service signed out for it.
    virtual QCoro::Task<Device> registerDevice(QString appVersion, DeviceIdentity identity) = 0;
    /// GET /api/user/devices.
    virtual QCoro::Task<DeviceRoster> list() = 0;
    /// POST /api/user/devices/{id}/rotate without a body; the device with
    /// its new address.
    virtual QCoro::Task<Device> rotate(qint64 deviceId) = 0;
    /// PATCH /api/user/devices/{id} with `label`.
    virtual QCoro::Task<Device> rename(qint64 deviceId, QString label) = 0;
    /// DELETE /api/user/devices/{id}.
    virtual QCoro::Task<void> revoke(qint64 deviceId) = 0;
};

/// The devices repository over the service API client.
class ApiDeviceRepository final : public DeviceRepository {
public:
    explicit ApiDeviceRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<Device> registerDevice(QString appVersion, DeviceIdentity identity) override;
    QCoro::Task<DeviceRoster> list() override;
    QCoro::Task<Device> rotate(qint64 deviceId) override;
    QCoro::Task<Device> rename(qint64 deviceId, QString label) override;
    QCoro::Task<void> revoke(qint64 deviceId) override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
