/*
 * Keeps each account's registered devices and its plan, and answers the app's device requests:
 * register, list, rename, rotate the address token and delete. The token in a device's DoH path is
 * how an incoming query is matched back to a device and then to its account, through deviceOfPath
 * and accountOfDevice. Control routes show the devices with their secrets, edit the plan, delete
 * devices, revoke tokens, list hashes held by another account and switch issuing on or off. Ids
 * come from one counter shared by all accounts, and reset clears every store.
 */
#include "tools/standin/api_devices.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"

#include <QDateTime>

namespace pelmora::standin {

namespace {

const QString kDevicesPath = QStringLiteral("/api/user/devices");
const QString kDohPrefix = QStringLiteral("/dns-query/");
// toJson shows only this many leading characters of a token to the app, so a client can tell
// addresses apart without seeing the full secret.
constexpr qsizetype kTokenPrefixLength = 6;

// The service's refusals; the messages are shown to the user unchanged.
const ApiRefusal kDeviceCap{
    409, QStringLiteral("device_cap"),
    QStringLiteral(
        "سقف دستگاه‌های پلن شما پر شده است. برای افزودن "
        "این "
        "دستگاه، یکی از دستگاه‌های قبلی را باطل کنید.")};
const ApiRefusal kAlreadyEnrolled{
    409, QStringLiteral("device_already_enrolled"),
    QStringLiteral(
        "این دستگاه با حساب دیگری ثبت شده است. برای استفاده از آن ابتدا از حساب دیگر خارج شوید.")};
const ApiRefusal kIssuingUnavailable{
    503, QStringLiteral("issuing_unavailable"),
    QStringLiteral("صدور نشانی اختصاصی موقتاً ممکن نیست. کمی بعد دوباره تلاش کنید.")};
const ApiRefusal kDeviceNotFound{404, QStringLiteral("device_not_found"),
                                 QStringLiteral("این دستگاه پیدا نشد.")};

} // namespace

// Builds both resolver addresses from the token, e.g. token "abc123xyz" gives m_resolverBase +
// "/dns-query/abc123xyz", "abc123xyz." + m_resolverHost and prefix "abc123". Without a token both
// addresses are null and has_token is false. Only forControl adds the full token and the device
// hash.
QJsonObject DevicesApi::toJson(const Device& device, bool forControl) const {
    const QString& token = device.token;
    const auto address = [&token](const QString& text) {
        return token.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    };
    QJsonObject object{
        {QStringLiteral("id"), device.id},
        {QStringLiteral("label"), textOrNull(device.label)},
        {QStringLiteral("platform"), textOrNull(device.platform)},
        {QStringLiteral("model"), textOrNull(device.model)},
        {QStringLiteral("app_version"), textOrNull(device.appVersion)},
        {QStringLiteral("doh_url"), address(m_resolverBase + kDohPrefix + token)},
        {QStringLiteral("dot_hostname"), address(token + QLatin1Char('.') + m_resolverHost)},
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
    using Field = JsonField;
    const QString onePath = kDevicesPath + QStringLiteral("/{id}");
    // The caller's device of the path's id, or none once answered 404.
    const auto deviceOf = [this](const ApiCall& call) {
        // QHash::operator[] inserts an empty entry for an account seen for the first time, so the
        // lookup always has a list to search.
        return call.find(m_accounts[call.account->id].devices, kDeviceNotFound);
    };
    const QList<ApiRoute> table{
        {.method = "POST",
         .path = kDevicesPath,
         .fields = {Field::text("label"), Field::text("platform"), Field::text("model"),
                    Field::text("app_version"), Field::nonEmptyText("device_id_hash")},
         .answer = [this](ApiCall& call) { registerDevice(call); }},
        {.method = "GET",
         .path = kDevicesPath,
         .answer =
             [this](ApiCall& call) {
                 // value() returns a copy and adds no entry, so listing never creates an account's
                 // entry.
                 const AccountDevices entry = m_accounts.value(call.account->id);
                 const auto json = [this](const Device& device) { return toJson(device); };
                 call.reply(
                     200,
                     {{QStringLiteral("items"), jsonList(entry.devices, json)},
                      {QStringLiteral("max_devices"), entry.plan[QLatin1String("max_devices")]},
                      {QStringLiteral("used"), qint64(entry.devices.size())},
                      {QStringLiteral("plan_name"), entry.plan[QLatin1String("plan_name")]},
                      {QStringLiteral("issuing_available"), issuing()}});
             }},
        {.method = "POST",
         .path = onePath + QStringLiteral("/rotate"),
         .answer =
             [this, deviceOf](ApiCall& call) {
                 Device* device = deviceOf(call);
                 if (!device)
                     return;
                 // The device is looked up first, so an unknown id answers 404 even while issuing
                 // is off.
                 if (!issuing())
                     return call.fail(kIssuingUnavailable);
                 // The old token stops matching in deviceOfPath at once, so queries sent to the
                 // previous address no longer map to this device.
                 device->token = randomToken("");
                 call.reply(200, toJson(*device));
             }},
        {.method = "PATCH",
         .path = onePath,
         .fields = {Field::nonEmptyText("label")},
         .answer =
             [this, deviceOf](ApiCall& call) {
                 if (Device* device = deviceOf(call)) {
                     device->label = call.text(QStringLiteral("label"));
                     call.reply(200, toJson(*device));
                 }
             }},
        {.method = "DELETE",
         .path = onePath,
         .answer =
             [this, deviceOf](ApiCall& call) {
                 if (deviceOf(call)) {
                     // The account entry already exists here, because deviceOf reached it through
                     // operator[].
                     removeById(m_accounts[call.account->id].devices, call.id);
                     call.noContent();
                 }
             }},
    };
    m_api->add(routes, table);
}

// A device is known by its device_id_hash within the account. Registering a known hash again
// updates that device in place and answers 200 with an empty signed_out. A new hash answers 201,
// after any oldest devices were removed to make room.
void DevicesApi::registerDevice(const ApiCall& call) {
    const QString deviceIdHash = call.text(QStringLiteral("device_id_hash"));
    // This check comes before issuing and the cap, so a hash held by another account is refused
    // even when this account has the device.
    if (m_enrolledElsewhere.contains(deviceIdHash))
        return call.fail(kAlreadyEnrolled);
    if (!issuing())
        return call.fail(kIssuingUnavailable);

    AccountDevices& entry = m_accounts[call.account->id];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Device* device = findIf(entry.devices,
                            [&](const Device& each) { return each.deviceIdHash == deviceIdHash; });
    QJsonArray signedOut;
    const bool isNew = !device;
    // A plan without max_devices reads as 0, so every new device counts as over the cap.
    const int cap = entry.plan[QLatin1String("max_devices")].toInt();
    if (isNew) {
        // Only new devices meet the cap, so re-registering an existing device works even when the
        // plan is full or was lowered below the current count.
        if (entry.devices.size() >= cap && !entry.plan[QLatin1String("sign_out_oldest")].toBool())
            return call.fail(kDeviceCap);
        // The oldest devices go first until one slot is free. For example, cap 2 with devices A
        // and B signs out A, answers signed_out ["A"] and leaves B and the new one. With a cap of
        // 0 every earlier device is signed out.
        while (entry.devices.size() >= cap)
            signedOut.append(entry.devices.takeFirst().label);
        // The pointer into the list stays valid because the list is not changed again before the
        // reply.
        device = &entry.devices.emplaceBack();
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

// Maps a DoH request path to the device whose token it carries and stamps that device as seen now.
// It returns the numeric id, or null for a path outside /dns-query/ or an unknown token.
QJsonValue DevicesApi::deviceOfPath(const QString& path) {
    const QString token = path.startsWith(kDohPrefix) ? path.mid(kDohPrefix.size()) : QString();
    for (AccountDevices& entry : m_accounts) {
        Device* device = findIf(entry.devices, [&token](const Device& each) {
            // Without the empty check, the bare prefix "/dns-query/" would match a device whose
            // token was revoked.
            return !token.isEmpty() && each.token == token;
        });
        if (device) {
            device->lastSeenAt = QDateTime::currentMSecsSinceEpoch();
            return device->id;
        }
    }
    return QJsonValue(QJsonValue::Null);
}

// An unknown account gives an empty list and adds no entry.
QList<qint64> DevicesApi::deviceIdsOf(const QString& accountId) const {
    QList<qint64> ids;
    for (const Device& device : m_accounts.value(accountId).devices)
        ids << device.id;
    return ids;
}

// Reverses deviceOfPath: only a numeric id is looked up, so the null it returns for an unmatched
// path gives "". Because ids are unique across accounts, the first match is the only one.
QString DevicesApi::accountOfDevice(const QJsonValue& deviceId) const {
    if (!deviceId.isDouble())
        return {};
    const qint64 id = deviceId.toInteger();
    for (auto entry = m_accounts.cbegin(); entry != m_accounts.cend(); ++entry) {
        for (const Device& device : entry->devices) {
            if (device.id == id)
                return entry.key();
        }
    }
    return {};
}

void DevicesApi::addControlRoutes(RouteTable& routes) {
    // The account's devices and plan, or none once answered 404.
    const auto named = [this](const ControlCall& call) {
        // The account must exist in the shared account store; only then is its device entry
        // created on demand.
        const QString& id = call.values.at(0);
        return call.found(m_api->accounts().find(id), "account") ? &m_accounts[id] : nullptr;
    };
    const auto device = [named](const ControlCall& call) {
        AccountDevices* entry = named(call);
        // A non-numeric id parses as 0, which no device has because ids start at 1, so it answers
        // 404 like an unknown id.
        return entry
                   ? call.found(findById(entry->devices, call.values.at(1).toLongLong()), "device")
                   : nullptr;
    };
    // {"account","plan":{…},"devices":[…]}, the devices with their secrets;
    // 404 for an unknown account.
    const auto roster = [this, named](const ControlCall& call) {
        const AccountDevices* entry = named(call);
        if (!entry)
            return;
        const auto device = [this](const Device& each) { return toJson(each, true); };
        call.reply({{QStringLiteral("account"), call.values.at(0)},
                    {QStringLiteral("plan"), entry->plan},
                    {QStringLiteral("devices"), jsonList(entry->devices, device)}});
    };
    const auto hashes = [this] {
        QStringList list(m_enrolledElsewhere.begin(), m_enrolledElsewhere.end());
        // Sorted so the reply is in a stable order; the set itself keeps no order.
        list.sort();
        return QJsonObject{{QStringLiteral("device_id_hashes"), QJsonArray::fromStringList(list)}};
    };

    const QList<ControlRoute> table{
        {"GET", QStringLiteral("/devices/{account}"), roster},
        {"PUT", QStringLiteral("/devices/{account}/plan"),
         [named, roster](ControlCall& call) {
             AccountDevices* entry = named(call);
             // All three fields are optional, so a request changes only what it names. Lowering
             // max_devices removes no devices; the new limit applies at the next new registration.
             if (entry && call.copyFields({JsonField::integer("max_devices", 1, 1000).optional(),
                                           JsonField::boolean("sign_out_oldest").optional(),
                                           JsonField::text("plan_name").optional()},
                                          entry->plan))
                 roster(call);
         }},
        {"DELETE", QStringLiteral("/devices/{account}/{id}"),
         [this, device, roster](ControlCall& call) {
             if (const Device* found = device(call)) {
                 removeById(m_accounts[call.values.at(0)].devices, found->id);
                 roster(call);
             }
         }},
        {"POST", QStringLiteral("/devices/{account}/{id}/revoke-token"),
         [this, device](ControlCall& call) {
             if (Device* found = device(call)) {
                 // The device stays listed, but its addresses become null and its DoH path stops
                 // matching. Registering the same hash again then issues a new token.
                 found->token.clear();
                 call.reply(toJson(*found, /*forControl=*/true));
             }
         }},
        {"GET", QStringLiteral("/enrolled-elsewhere"),
         [hashes](ControlCall& call) { call.reply(hashes()); }},
        {"POST", QStringLiteral("/enrolled-elsewhere"),
         [this, hashes](ControlCall& call) {
             if (!call.check({JsonField::nonEmptyText("device_id_hash")}))
                 return;
             // Stored trimmed; registerDevice refuses any later registration whose hash is in this
             // set.
             m_enrolledElsewhere.insert(
                 call.body.value(QStringLiteral("device_id_hash")).toString().trimmed());
             call.reply(hashes());
         }},
    };
    addControlTable(routes, table);
    // The "available" flag set here is the one issuing() reads before a token is issued on
    // registration or rotation.
    addControlTable(routes, settingsRoutes(QStringLiteral("/issuing"), &m_issuing,
                                           {JsonField::boolean("available")}));
}

// Ids start again at 1, and issuing is available again after a reset.
void DevicesApi::reset() {
    m_accounts.clear();
    m_enrolledElsewhere.clear();
    m_issuing = {{QStringLiteral("available"), true}};
    m_nextId = 1;
}

} // namespace pelmora::standin
