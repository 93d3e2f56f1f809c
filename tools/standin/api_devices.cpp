#include "tools/standin/api_devices.h"

#include "tools/standin/accounts.h"
#include "tools/standin/api_auth.h"
#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"
#include "tools/standin/route_table.h"

#include <QDateTime>
#include <QJsonArray>
#include <algorithm>
#include <optional>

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

const QStringList kRegisterKeys = {
    QStringLiteral("label"),       QStringLiteral("platform"),       QStringLiteral("model"),
    QStringLiteral("app_version"), QStringLiteral("device_id_hash"),
};

QJsonValue isoTime(qint64 msecs) {
    if (msecs == 0)
        return QJsonValue(QJsonValue::Null);
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(Qt::ISODateWithMs);
}

QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

/// The problem with `key` of `body` as a text the route needs, or an empty text.
QString textProblem(const QJsonObject& body, const QString& key, bool mayBeEmpty) {
    const QJsonValue value = body.value(key);
    if (value.isUndefined())
        return QStringLiteral("missing");
    if (!value.isString())
        return QStringLiteral("string_type");
    if (!mayBeEmpty && value.toString().trimmed().isEmpty())
        return QStringLiteral("string_too_short");
    return {};
}

/// The device id and action of a path below /api/user/devices ("7",
/// "7/rotate"); id 0 when the path has another shape.
struct DevicePath {
    qint64 id = 0;
    QString action;
};

DevicePath devicePath(const QString& path) {
    const QStringList parts = path.mid(kDevicesPath.size()).split(QLatin1Char('/'));
    // parts[0] is the empty text before the first slash.
    if (parts.size() < 2 || parts.size() > 3 || !parts.at(0).isEmpty())
        return {};
    bool ok = false;
    const qint64 id = parts.at(1).toLongLong(&ok);
    if (!ok || id < 1 || QString::number(id) != parts.at(1))
        return {};
    return {id, parts.value(2)};
}

} // namespace

QJsonObject Device::toJson(const QString& resolverHost, const QString& resolverBase) const {
    const bool hasToken = !token.isEmpty();
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("label"), textOrNull(label)},
        {QStringLiteral("platform"), textOrNull(platform)},
        {QStringLiteral("model"), textOrNull(model)},
        {QStringLiteral("app_version"), textOrNull(appVersion)},
        {QStringLiteral("doh_url"),
         hasToken ? QJsonValue(resolverBase + kDohPrefix + token) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("dot_hostname"), hasToken
                                             ? QJsonValue(token + QLatin1Char('.') + resolverHost)
                                             : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("token_prefix"), textOrNull(token.left(kTokenPrefixLength))},
        {QStringLiteral("has_token"), hasToken},
        {QStringLiteral("last_seen_at"), isoTime(lastSeenAt)},
        {QStringLiteral("created_at"), isoTime(createdAt)},
    };
}

QJsonObject DevicePlan::toJson() const {
    return {
        {QStringLiteral("max_devices"), maxDevices},
        {QStringLiteral("sign_out_oldest"), signOutOldest},
        {QStringLiteral("plan_name"), planName},
    };
}

void DevicesApi::checkRequest(HttpExchange* exchange, const ApiRequest& request) {
    m_auth->countRequest(request);
    const HttpRequest& http = exchange->request();
    auto refuseFields = [&](const QJsonArray& errors) {
        QStringList fields;
        for (const QJsonValue& error : errors)
            fields.append(QStringLiteral("%1 (%2)").arg(error[QStringLiteral("loc")][1].toString(),
                                                        error[QStringLiteral("type")].toString()));
        m_api->refuse(exchange, 422, errors,
                      QStringLiteral("%1 %2 with bad fields: %3")
                          .arg(QString::fromLatin1(http.method), http.path,
                               fields.join(QStringLiteral(", "))));
    };

    if (http.path == kDevicesPath) {
        if (http.method != "POST")
            return;
        QJsonArray errors;
        for (const QString& key : kRegisterKeys) {
            const bool mayBeEmpty = key != QLatin1String("device_id_hash");
            if (const QString problem = textProblem(request.body, key, mayBeEmpty);
                !problem.isEmpty())
                errors.append(apiFieldError(key, problem));
        }
        if (!errors.isEmpty())
            refuseFields(errors);
        return;
    }

    const DevicePath target = devicePath(http.path);
    const QString expectedAction = http.method == "POST" ? QStringLiteral("rotate") : QString();
    if (target.id == 0 || target.action != expectedAction) {
        m_api->refuse(exchange, 404, QStringLiteral("Not Found"), QStringLiteral("no such path"));
        return;
    }
    if (http.method == "PATCH") {
        if (const QString problem =
                textProblem(request.body, QStringLiteral("label"), /*mayBeEmpty=*/false);
            !problem.isEmpty())
            refuseFields(QJsonArray{apiFieldError(QStringLiteral("label"), problem)});
    }
}

void DevicesApi::addRoutes(RouteTable& routes) {
    const auto arrive = [this](HttpExchange* exchange, const ApiRequest& request) {
        checkRequest(exchange, request);
    };
    m_api->add(
        routes, QByteArrayLiteral("POST"), kDevicesPath,
        [this](HttpExchange* exchange, const ApiRequest& request) {
            registerDevice(exchange, request);
        },
        arrive);
    m_api->add(
        routes, QByteArrayLiteral("GET"), kDevicesPath,
        [this](HttpExchange* exchange, const ApiRequest& request) {
            listDevices(exchange, request);
        },
        arrive);
    const auto change = [this](HttpExchange* exchange, const ApiRequest& request) {
        changeDevice(exchange, request);
    };
    for (const char* method : {"POST", "PATCH", "DELETE"})
        m_api->addSubtree(routes, QByteArray(method), kDevicesPath, change, arrive);
}

void DevicesApi::registerDevice(HttpExchange* exchange, const ApiRequest& request) {
    const Account* account = m_auth->authorize(exchange, request);
    if (!account)
        return;
    auto text = [&request](const char* key) {
        return request.body.value(QLatin1String(key)).toString().trimmed();
    };
    const QString deviceIdHash = text("device_id_hash");
    if (m_enrolledElsewhere.contains(deviceIdHash)) {
        exchange->respond(
            apiError(409, kAlreadyEnrolled, QStringLiteral("device_already_enrolled")));
        return;
    }
    if (!m_issuing) {
        exchange->respond(
            apiError(503, kIssuingUnavailable, QStringLiteral("issuing_unavailable")));
        return;
    }

    AccountDevices& entry = m_accounts[account->id];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto existing = std::find_if(entry.devices.begin(), entry.devices.end(),
                                 [&](const Device& d) { return d.deviceIdHash == deviceIdHash; });
    QJsonArray signedOut;
    int status = 200;
    if (existing == entry.devices.end()) {
        if (entry.devices.size() >= entry.plan.maxDevices) {
            if (!entry.plan.signOutOldest) {
                exchange->respond(apiError(409, kDeviceCap, QStringLiteral("device_cap")));
                return;
            }
            while (entry.devices.size() >= entry.plan.maxDevices)
                signedOut.append(entry.devices.takeFirst().label);
        }
        Device device;
        device.id = m_nextId++;
        device.deviceIdHash = deviceIdHash;
        device.createdAt = now;
        entry.devices.append(device);
        existing = entry.devices.end() - 1;
        status = 201;
    }
    Device& device = *existing;
    device.label = text("label");
    device.platform = text("platform");
    device.model = text("model");
    device.appVersion = text("app_version");
    device.lastSeenAt = now;
    // Registering again confirms the address; only a device without a token
    // is given a new one.
    if (device.token.isEmpty())
        device.token = randomToken("");

    QJsonObject reply = device.toJson(m_resolverHost, m_resolverBase);
    reply.insert(QStringLiteral("signed_out"), signedOut);
    exchange->respond(apiReply(status, reply));
}

void DevicesApi::listDevices(HttpExchange* exchange, const ApiRequest& request) {
    const Account* account = m_auth->authorize(exchange, request);
    if (!account)
        return;
    const AccountDevices entry = m_accounts.value(account->id);
    QJsonArray items;
    for (const Device& device : entry.devices)
        items.append(device.toJson(m_resolverHost, m_resolverBase));
    exchange->respond(apiReply(200, {
                                        {QStringLiteral("items"), items},
                                        {QStringLiteral("max_devices"), entry.plan.maxDevices},
                                        {QStringLiteral("used"), qint64(entry.devices.size())},
                                        {QStringLiteral("plan_name"), entry.plan.planName},
                                        {QStringLiteral("issuing_available"), m_issuing},
                                    }));
}

void DevicesApi::changeDevice(HttpExchange* exchange, const ApiRequest& request) {
    const Account* account = m_auth->authorize(exchange, request);
    if (!account)
        return;
    const QByteArray method = exchange->request().method;
    const qint64 id = devicePath(exchange->request().path).id;
    QList<Device>& devices = m_accounts[account->id].devices;
    const auto found = std::find_if(devices.begin(), devices.end(),
                                    [id](const Device& device) { return device.id == id; });
    if (found == devices.end()) {
        exchange->respond(apiError(404, kDeviceNotFound, QStringLiteral("device_not_found")));
        return;
    }
    if (method == "DELETE") {
        devices.erase(found);
        exchange->respond({204, {}, {}, {}});
        return;
    }
    if (method == "POST") {
        if (!m_issuing) {
            exchange->respond(
                apiError(503, kIssuingUnavailable, QStringLiteral("issuing_unavailable")));
            return;
        }
        found->token = randomToken("");
    } else {
        found->label = request.body.value(QStringLiteral("label")).toString().trimmed();
    }
    exchange->respond(apiReply(200, found->toJson(m_resolverHost, m_resolverBase)));
}

QJsonValue DevicesApi::deviceOfPath(const QString& path) {
    if (!path.startsWith(kDohPrefix))
        return QJsonValue(QJsonValue::Null);
    const QString token = path.mid(kDohPrefix.size());
    if (token.isEmpty())
        return QJsonValue(QJsonValue::Null);
    for (AccountDevices& entry : m_accounts) {
        for (Device& device : entry.devices) {
            if (device.token == token) {
                device.lastSeenAt = QDateTime::currentMSecsSinceEpoch();
                return device.id;
            }
        }
    }
    return QJsonValue(QJsonValue::Null);
}

QJsonObject DevicesApi::controlDevice(const Device& device) const {
    QJsonObject object = device.toJson(m_resolverHost, m_resolverBase);
    object.insert(QStringLiteral("token"), device.token);
    object.insert(QStringLiteral("device_id_hash"), device.deviceIdHash);
    return object;
}

QJsonObject DevicesApi::controlAccount(const QString& accountId) const {
    const AccountDevices entry = m_accounts.value(accountId);
    QJsonArray devices;
    for (const Device& device : entry.devices)
        devices.append(controlDevice(device));
    return {
        {QStringLiteral("account"), accountId},
        {QStringLiteral("plan"), entry.plan.toJson()},
        {QStringLiteral("devices"), devices},
    };
}

void DevicesApi::addControlRoutes(RouteTable& routes) {
    using Match = RouteTable::Match;
    const QString devicesPath = QStringLiteral("/devices");

    // /devices/<account>[/<device>[/<action>]] with an account that exists:
    // its parts after "devices", or none once answered 404.
    auto parts = [this](HttpExchange* exchange) -> std::optional<QStringList> {
        QStringList list = exchange->request().path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        list.removeFirst();
        if (list.isEmpty() || !m_auth->accounts().find(list.first())) {
            exchange->respond(controlError(404, QStringLiteral("no such account")));
            return std::nullopt;
        }
        return list;
    };
    // The device `id` of the account, or none once answered 404.
    auto deviceOf = [this](HttpExchange* exchange, const QString& accountId,
                           const QString& id) -> Device* {
        for (Device& device : m_accounts[accountId].devices) {
            if (QString::number(device.id) == id)
                return &device;
        }
        exchange->respond(controlError(404, QStringLiteral("no such device")));
        return nullptr;
    };

    routes.add("GET", devicesPath, Match::Subtree, [this, parts](HttpExchange* exchange) {
        const auto path = parts(exchange);
        if (!path)
            return;
        if (path->size() != 1) {
            exchange->respond(controlError(404, QStringLiteral("no such request")));
            return;
        }
        exchange->respond(controlReply(200, controlAccount(path->first())));
    });

    routes.add("PUT", devicesPath, Match::Subtree, [this, parts](HttpExchange* exchange) {
        const auto path = parts(exchange);
        if (!path)
            return;
        if (path->size() != 2 || path->at(1) != QLatin1String("plan")) {
            exchange->respond(controlError(404, QStringLiteral("no such request")));
            return;
        }
        const std::optional<QJsonObject> body = controlBody(exchange, /*emptyIsObject=*/true);
        if (!body)
            return;
        DevicePlan plan = m_accounts[path->first()].plan;
        const QJsonValue max = body->value(QStringLiteral("max_devices"));
        const QJsonValue signOut = body->value(QStringLiteral("sign_out_oldest"));
        const QJsonValue name = body->value(QStringLiteral("plan_name"));
        const double maxDevices = max.isUndefined() ? plan.maxDevices : max.toDouble(-1);
        if (maxDevices < 1 || maxDevices > 1000 || maxDevices != int(maxDevices) ||
            !(signOut.isUndefined() || signOut.isBool()) ||
            !(name.isUndefined() || name.isString())) {
            exchange->respond(controlError(
                400, QStringLiteral("\"max_devices\" must be a whole number from 1 to 1000, "
                                    "\"sign_out_oldest\" true or false and \"plan_name\" a text")));
            return;
        }
        plan.maxDevices = int(maxDevices);
        plan.signOutOldest = signOut.toBool(plan.signOutOldest);
        plan.planName = name.toString(plan.planName);
        m_accounts[path->first()].plan = plan;
        exchange->respond(controlReply(200, controlAccount(path->first())));
    });

    routes.add("DELETE", devicesPath, Match::Subtree,
               [this, parts, deviceOf](HttpExchange* exchange) {
                   const auto path = parts(exchange);
                   if (!path)
                       return;
                   if (path->size() != 2) {
                       exchange->respond(controlError(404, QStringLiteral("no such request")));
                       return;
                   }
                   const Device* device = deviceOf(exchange, path->at(0), path->at(1));
                   if (!device)
                       return;
                   const qint64 id = device->id;
                   m_accounts[path->at(0)].devices.removeIf(
                       [id](const Device& each) { return each.id == id; });
                   exchange->respond(controlReply(200, controlAccount(path->at(0))));
               });

    routes.add("POST", devicesPath, Match::Subtree,
               [this, parts, deviceOf](HttpExchange* exchange) {
                   const auto path = parts(exchange);
                   if (!path)
                       return;
                   if (path->size() != 3 || path->at(2) != QLatin1String("revoke-token")) {
                       exchange->respond(controlError(404, QStringLiteral("no such request")));
                       return;
                   }
                   Device* device = deviceOf(exchange, path->at(0), path->at(1));
                   if (!device)
                       return;
                   device->token.clear();
                   exchange->respond(controlReply(200, controlDevice(*device)));
               });

    const auto enrolledElsewhere = [this] {
        QStringList hashes(m_enrolledElsewhere.begin(), m_enrolledElsewhere.end());
        hashes.sort();
        return QJsonObject{
            {QStringLiteral("device_id_hashes"), QJsonArray::fromStringList(hashes)}};
    };
    routes.add("GET", QStringLiteral("/enrolled-elsewhere"), Match::Exact,
               [enrolledElsewhere](HttpExchange* exchange) {
                   exchange->respond(controlReply(200, enrolledElsewhere()));
               });
    routes.add("POST", QStringLiteral("/enrolled-elsewhere"), Match::Exact,
               [this, enrolledElsewhere](HttpExchange* exchange) {
                   const std::optional<QJsonObject> body =
                       controlBody(exchange, /*emptyIsObject=*/true);
                   if (!body)
                       return;
                   const QString hash =
                       body->value(QStringLiteral("device_id_hash")).toString().trimmed();
                   if (hash.isEmpty()) {
                       exchange->respond(controlError(
                           400, QStringLiteral("\"device_id_hash\" must be a non-empty text")));
                       return;
                   }
                   m_enrolledElsewhere.insert(hash);
                   exchange->respond(controlReply(200, enrolledElsewhere()));
               });

    const auto issuing = [this] { return QJsonObject{{QStringLiteral("available"), m_issuing}}; };
    routes.add("GET", QStringLiteral("/issuing"), Match::Exact, [issuing](HttpExchange* exchange) {
        exchange->respond(controlReply(200, issuing()));
    });
    routes.add(
        "PUT", QStringLiteral("/issuing"), Match::Exact, [this, issuing](HttpExchange* exchange) {
            const std::optional<QJsonObject> body = controlBody(exchange, /*emptyIsObject=*/true);
            if (!body)
                return;
            const QJsonValue available = body->value(QStringLiteral("available"));
            if (!available.isBool()) {
                exchange->respond(
                    controlError(400, QStringLiteral("\"available\" must be true or false")));
                return;
            }
            m_issuing = available.toBool();
            exchange->respond(controlReply(200, issuing()));
        });
}

void DevicesApi::reset() {
    m_accounts.clear();
    m_enrolledElsewhere.clear();
    m_issuing = true;
    m_nextId = 1;
}

} // namespace pelmora::standin
