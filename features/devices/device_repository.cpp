/*
 * Maps each device call onto the service API client: it builds the path under /api/user/devices,
 * sends the JSON body when there is one, awaits the reply and reads it into a Device or a
 * DeviceRoster. Nothing is caught here, so a failed call or a failed read reaches whoever awaits
 * the task.
 */
#include "features/devices/device_repository.h"

#include "core/network/api_client.h"

#include <QJsonObject>
#include <optional>

namespace pelmora {

namespace {
QString devicesPath() {
    return QStringLiteral("/api/user/devices");
}
// Every per-device path is the list path plus the id, e.g. id 42 gives /api/user/devices/42.
QString devicePath(qint64 deviceId) {
    return devicesPath() + QLatin1Char('/') + QString::number(deviceId);
}
} // namespace

// Arguments of the awaited calls are built as locals first: temporaries
// inside a co_await expression are mishandled by GCC 12.

QCoro::Task<Device> ApiDeviceRepository::registerDevice(QString appVersion,
                                                        DeviceIdentity identity) {
    QJsonObject fields;
    fields.insert(QLatin1StringView("label"), identity.label());
    fields.insert(QLatin1StringView("platform"), identity.platform());
    fields.insert(QLatin1StringView("model"), identity.model());
    fields.insert(QLatin1StringView("app_version"), appVersion);
    fields.insert(QLatin1StringView("device_id_hash"), identity.deviceIdHash());
    // The post call takes an optional body; here it holds the fields, while rotate passes an empty
    // one.
    std::optional<QJsonObject> body(std::move(fields));
    const QString path = devicesPath();
    const QJsonObject reply = co_await m_api.post(path, body);
    Device device = Device::fromJson(reply);
    co_return device;
}

QCoro::Task<DeviceRoster> ApiDeviceRepository::list() {
    const QString path = devicesPath();
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    DeviceRoster roster = DeviceRoster::fromJson(reply);
    co_return roster;
}

QCoro::Task<Device> ApiDeviceRepository::rotate(qint64 deviceId) {
    // For id 42 this is /api/user/devices/42/rotate.
    const QString path = devicePath(deviceId) + QLatin1String("/rotate");
    const std::optional<QJsonObject> noBody;
    const QJsonObject reply = co_await m_api.post(path, noBody);
    Device device = Device::fromJson(reply);
    co_return device;
}

QCoro::Task<Device> ApiDeviceRepository::rename(qint64 deviceId, QString label) {
    QJsonObject body;
    body.insert(QLatin1StringView("label"), label);
    const QString path = devicePath(deviceId);
    const QJsonObject reply = co_await m_api.patch(path, body);
    Device device = Device::fromJson(reply);
    co_return device;
}

QCoro::Task<void> ApiDeviceRepository::revoke(qint64 deviceId) {
    const QString path = devicePath(deviceId);
    // No reply is read: the task completes once the delete call does.
    co_await m_api.delete_(path);
}

} // namespace pelmora
