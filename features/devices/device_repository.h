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
/// sends a reply the records cannot read. Virtual so that callers can be
/// tested against a double.
class DeviceRepository {
public:
    explicit DeviceRepository(ApiClient& api);
    virtual ~DeviceRepository() = default;
    DeviceRepository(const DeviceRepository&) = delete;
    DeviceRepository& operator=(const DeviceRepository&) = delete;

    /// POST /api/user/devices with `label`, `platform`, `model`,
    /// `app_version` and `device_id_hash`; the registered device, whose
    /// `signedOut` names the devices the service signed out for it.
    virtual QCoro::Task<Device> registerDevice(QString appVersion, DeviceIdentity identity);
    /// GET /api/user/devices.
    virtual QCoro::Task<DeviceRoster> list();
    /// POST /api/user/devices/{id}/rotate without a body; the device with
    /// its new address.
    virtual QCoro::Task<Device> rotate(qint64 deviceId);
    /// PATCH /api/user/devices/{id} with `label`.
    virtual QCoro::Task<Device> rename(qint64 deviceId, QString label);
    /// DELETE /api/user/devices/{id}.
    virtual QCoro::Task<void> revoke(qint64 deviceId);

private:
    ApiClient& m_api;
};

} // namespace pelmora
