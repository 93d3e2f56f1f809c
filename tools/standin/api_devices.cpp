#include "tools/standin/api_devices.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"

#include <QDateTime>
#include <QJsonArray>
#include <algorithm>

namespace pelmora::standin {

namespace {

const QString kDevicesPath = QStringLiteral("/api/user/devices");
const QString kDohPrefix = QStringLiteral("/dns-query/");
constexpr qsizetype kTokenPrefixLength = 6;

// Persian texts, as the service shows them to the user unchanged.
const QString kDeviceCap = QStringLiteral(
    "سقف دستگاه‌های پلن شما پر شده است. برای افزودن این "
    "دستگاه، یکی از دستگاه‌های قبلی را باطل کنید.");
const QString kAlreadyEnrolled = QStringLiteral(
    "این دستگاه با حساب دیگری ثبت شده است. برای استفاده از آن ابتدا از حساب دیگر خارج شوید.");
const QString kIssuingUnavailable =
    QStringLiteral("صدور نشانی اختصاصی موقتاً ممکن نیست. کمی بعد دوباره تلاش کنید.");
const QString kDeviceNotFound = QStringLiteral("این دستگاه پیدا نشد.");

QJsonValue isoTime(qint64 msecs) {
    if (msecs == 0)
        return QJsonValue(QJsonValue::Null);
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(Qt::ISODateWithMs);
}

QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

} // namespace

QJsonObject DevicesApi::toJson(const Device& device, bool forControl) const {
    const QString& token = device.token;
    QJsonObject object{
        {QStringLiteral("id"), device.id},
        {QStringLiteral("label"), textOrNull(device.label)},
        {QStringLiteral("platform"), textOrNull(device.platform)},
        {QStringLiteral("model"), textOrNull(device.model)},
        {QStringLiteral("app_version"), textOrNull(device.appVersion)},
        {QStringLiteral("doh_url"), token.isEmpty()
                                        ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(m_resolverBase + kDohPrefix + token)},
        {QStringLiteral("dot_hostname"),
         token.isEmpty() ? QJsonValue(QJsonValue::Null)
                         : QJsonValue(token + QLatin1Char('.') + m_resolverHost)},
        {QStringLiteral("token_prefix"), textOrNull(token.left(kTokenPrefixLength))},
        {QStringLiteral("has_token"), !token.isEmpty()},
        {QStringLiteral("last_seen_at"), isoTime(device.lastSeenAt)},
        {QStringLiteral("created_at"), isoTime(device.createdAt)},
    };
    if (forControl) {
        object.insert(QStringLiteral("token"), token);
        object.insert(QStringLiteral("device_id_hash"), device.deviceIdHash);
    }
    return object;
}

void DevicesApi::addRoutes(RouteTable& routes) {
    using Type = ApiField::Type;
    const QString onePath = kDevicesPath + QStringLiteral("/{id}");
    m_api->add(routes,
               {
                   {.method = "POST",
                    .path = kDevicesPath,
                    .fields = {{QStringLiteral("label")},
                               {QStringLiteral("platform")},
                               {QStringLiteral("model")},
                               {QStringLiteral("app_version")},
                               {QStringLiteral("device_id_hash"), Type::NonEmptyText}},
                    .answer = [this](ApiCall& call) { registerDevice(call); }},
                   {.method = "GET",
                    .path = kDevicesPath,
                    .answer =
                        [this](ApiCall& call) {
                            const AccountDevices entry = m_accounts.value(call.account->id);
                            QJsonArray items;
                            for (const Device& device : entry.devices)
                                items.append(toJson(device));
                            call.reply(200, {{QStringLiteral("items"), items},
                                             {QStringLiteral("max_devices"), entry.plan.maxDevices},
                                             {QStringLiteral("used"), qint64(entry.devices.size())},
                                             {QStringLiteral("plan_name"), entry.plan.planName},
                                             {QStringLiteral("issuing_available"), m_issuing}});
                        }},
                   {.method = "POST",
                    .path = onePath + QStringLiteral("/rotate"),
                    .answer =
                        [this](ApiCall& call) {
                            Device* device = deviceOf(call);
                            if (!device)
                                return;
                            if (!m_issuing)
                                return call.fail(503, kIssuingUnavailable,
                                                 QStringLiteral("issuing_unavailable"));
                            device->token = randomToken("");
                            call.reply(200, toJson(*device));
                        }},
                   {.method = "PATCH",
                    .path = onePath,
                    .fields = {{QStringLiteral("label"), Type::NonEmptyText}},
                    .answer =
                        [this](ApiCall& call) {
                            if (Device* device = deviceOf(call)) {
                                device->label = call.text(QStringLiteral("label"));
                                call.reply(200, toJson(*device));
                            }
                        }},
                   {.method = "DELETE",
                    .path = onePath,
                    .answer =
                        [this](ApiCall& call) {
                            if (deviceOf(call)) {
                                m_accounts[call.account->id].devices.removeIf(
                                    [&call](const Device& device) { return device.id == call.id; });
                                call.noContent();
                            }
                        }},
               });
}

Device* DevicesApi::deviceOf(const ApiCall& call) {
    for (Device& device : m_accounts[call.account->id].devices) {
        if (device.id == call.id)
            return &device;
    }
    call.fail(404, kDeviceNotFound, QStringLiteral("device_not_found"));
    return nullptr;
}

void DevicesApi::registerDevice(const ApiCall& call) {
    const QString deviceIdHash = call.text(QStringLiteral("device_id_hash"));
    if (m_enrolledElsewhere.contains(deviceIdHash))
        return call.fail(409, kAlreadyEnrolled, QStringLiteral("device_already_enrolled"));
    if (!m_issuing)
        return call.fail(503, kIssuingUnavailable, QStringLiteral("issuing_unavailable"));

    AccountDevices& entry = m_accounts[call.account->id];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto device = std::find_if(entry.devices.begin(), entry.devices.end(), [&](const Device& each) {
        return each.deviceIdHash == deviceIdHash;
    });
    QJsonArray signedOut;
    const bool isNew = device == entry.devices.end();
    if (isNew) {
        if (entry.devices.size() >= entry.plan.maxDevices && !entry.plan.signOutOldest)
            return call.fail(409, kDeviceCap, QStringLiteral("device_cap"));
        while (entry.devices.size() >= entry.plan.maxDevices)
            signedOut.append(entry.devices.takeFirst().label);
        device = entry.devices.emplace(entry.devices.size());
        device->id = m_nextId++;
        device->deviceIdHash = deviceIdHash;
        device->createdAt = now;
    }
    device->label = call.text(QStringLiteral("label"));
    device->platform = call.text(QStringLiteral("platform"));
    device->model = call.text(QStringLiteral("model"));
    device->appVersion = call.text(QStringLiteral("app_version"));
    device->lastSeenAt = now;
    // Registering again confirms the address; only a device without a token
    // is given a new one.
    if (device->token.isEmpty())
        device->token = randomToken("");

    QJsonObject reply = toJson(*device);
    reply.insert(QStringLiteral("signed_out"), signedOut);
    call.reply(isNew ? 201 : 200, reply);
}

QJsonValue DevicesApi::deviceOfPath(const QString& path) {
    const QString token = path.startsWith(kDohPrefix) ? path.mid(kDohPrefix.size()) : QString();
    for (AccountDevices& entry : m_accounts) {
        for (Device& device : entry.devices) {
            if (!token.isEmpty() && device.token == token) {
                device.lastSeenAt = QDateTime::currentMSecsSinceEpoch();
                return device.id;
            }
        }
    }
    return QJsonValue(QJsonValue::Null);
}

QJsonObject DevicesApi::controlAccount(const QString& accountId) const {
    const AccountDevices entry = m_accounts.value(accountId);
    QJsonArray devices;
    for (const Device& device : entry.devices)
        devices.append(toJson(device, /*forControl=*/true));
    return {
        {QStringLiteral("account"), accountId},
        {QStringLiteral("plan"),
         QJsonObject{{QStringLiteral("max_devices"), entry.plan.maxDevices},
                     {QStringLiteral("sign_out_oldest"), entry.plan.signOutOldest},
                     {QStringLiteral("plan_name"), entry.plan.planName}}},
        {QStringLiteral("devices"), devices},
    };
}

void DevicesApi::addControlRoutes(RouteTable& routes) {
    // The devices of the account in the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) -> AccountDevices* {
        if (m_api->accounts().find(call.values.value(0)))
            return &m_accounts[call.values.value(0)];
        call.fail(404, QStringLiteral("no such account"));
        return nullptr;
    };
    // The device in the path, or none once answered 404.
    const auto device = [named](const ControlCall& call) -> Device* {
        if (AccountDevices* entry = named(call)) {
            for (Device& each : entry->devices) {
                if (each.id == call.values.at(1).toLongLong())
                    return &each;
            }
            call.fail(404, QStringLiteral("no such device"));
        }
        return nullptr;
    };
    const auto hashes = [this] {
        QStringList list(m_enrolledElsewhere.begin(), m_enrolledElsewhere.end());
        list.sort();
        return QJsonObject{{QStringLiteral("device_id_hashes"), QJsonArray::fromStringList(list)}};
    };
    const auto issuing = [this] { return QJsonObject{{QStringLiteral("available"), m_issuing}}; };

    addControlTable(
        routes,
        {
            {"GET", QStringLiteral("/devices/{account}"),
             [this, named](ControlCall& call) {
                 if (named(call))
                     call.reply(controlAccount(call.values.at(0)));
             }},
            {"PUT", QStringLiteral("/devices/{account}/plan"),
             [this, named](ControlCall& call) {
                 AccountDevices* entry = named(call);
                 if (!entry)
                     return;
                 DevicePlan& plan = entry->plan;
                 const QJsonValue max = call.body.value(QStringLiteral("max_devices"));
                 const QJsonValue signOut = call.body.value(QStringLiteral("sign_out_oldest"));
                 const QJsonValue name = call.body.value(QStringLiteral("plan_name"));
                 const double maxDevices = max.isUndefined() ? plan.maxDevices : max.toDouble(-1);
                 if (maxDevices < 1 || maxDevices > 1000 || maxDevices != int(maxDevices) ||
                     !(signOut.isUndefined() || signOut.isBool()) ||
                     !(name.isUndefined() || name.isString()))
                     return call.fail(400,
                                      QStringLiteral("\"max_devices\" must be a whole number "
                                                     "from 1 to 1000, \"sign_out_oldest\" "
                                                     "true or false and \"plan_name\" a text"));
                 plan = {int(maxDevices), signOut.toBool(plan.signOutOldest),
                         name.toString(plan.planName)};
                 call.reply(controlAccount(call.values.at(0)));
             }},
            {"DELETE", QStringLiteral("/devices/{account}/{id}"),
             [this, device](ControlCall& call) {
                 if (const Device* found = device(call)) {
                     const qint64 id = found->id;
                     m_accounts[call.values.at(0)].devices.removeIf(
                         [id](const Device& each) { return each.id == id; });
                     call.reply(controlAccount(call.values.at(0)));
                 }
             }},
            {"POST", QStringLiteral("/devices/{account}/{id}/revoke-token"),
             [this, device](ControlCall& call) {
                 if (Device* found = device(call)) {
                     found->token.clear();
                     call.reply(toJson(*found, /*forControl=*/true));
                 }
             }},
            {"GET", QStringLiteral("/enrolled-elsewhere"),
             [hashes](ControlCall& call) { call.reply(hashes()); }},
            {"POST", QStringLiteral("/enrolled-elsewhere"),
             [this, hashes](ControlCall& call) {
                 const QString hash =
                     call.body.value(QStringLiteral("device_id_hash")).toString().trimmed();
                 if (hash.isEmpty())
                     return call.fail(
                         400, QStringLiteral("\"device_id_hash\" must be a non-empty text"));
                 m_enrolledElsewhere.insert(hash);
                 call.reply(hashes());
             }},
            {"GET", QStringLiteral("/issuing"),
             [issuing](ControlCall& call) { call.reply(issuing()); }},
            {"PUT", QStringLiteral("/issuing"),
             [this, issuing](ControlCall& call) {
                 const QJsonValue available = call.body.value(QStringLiteral("available"));
                 if (!available.isBool())
                     return call.fail(400, QStringLiteral("\"available\" must be true or false"));
                 m_issuing = available.toBool();
                 call.reply(issuing());
             }},
        });
}

void DevicesApi::reset() {
    m_accounts.clear();
    m_enrolledElsewhere.clear();
    m_issuing = true;
    m_nextId = 1;
}

} // namespace pelmora::standin
