/*
 * Holds test-controlled faults for HTTP requests. Rules are read from and written back to JSON,
 * kept in order, and matched by path (exact or as a subtree) and optionally by method. apply takes
 * the first rule that catches a request and counts down its uses. It then answers normally, sends
 * a chosen status, sends a short DNS body, closes the connection or leaves the request hanging,
 * either at once or after the rule's delay. The answer callback runs only when no rule matches or
 * for the answer action.
 */
#include "tools/standin/fault_plan.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

namespace pelmora::standin {

namespace {

struct ActionName {
    FaultAction action;
    const char* name;
};

// This one table serves both directions, actionName when writing JSON and the lookup in fromJson
// when reading it, so a new action needs an entry here to round-trip.
constexpr ActionName kActionNames[] = {
    {FaultAction::Answer, "answer"},
    {FaultAction::Status, "status"},
    {FaultAction::ShortBody, "short_body"},
    {FaultAction::Close, "close"},
    {FaultAction::Hang, "hang"},
};

QString actionName(FaultAction action) {
    for (const ActionName& entry : kActionNames) {
        if (entry.action == action)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

// Body sent by the short_body action when the rule gives none.
const QByteArray kDefaultShortBody = QByteArrayLiteral("\x12\x34\x81\x80\x00");

void runAction(HttpExchange* exchange, const FaultRule& rule,
               const std::function<void(HttpExchange*)>& answer) {
    switch (rule.action) {
    case FaultAction::Answer:
        answer(exchange);
        return;
    case FaultAction::Status:
        // A 204 has no body by definition; one sent anyway would break the
        // framing of the next HTTP/1.1 response.
        if (rule.status == 204) {
            exchange->respond({204, {}, {}, {}});
            return;
        }
        // The content type is the rule's own when set; otherwise none for an empty body and
        // text/plain for any other body.
        exchange->respond({rule.status,
                           !rule.contentType.isEmpty() ? rule.contentType
                           : rule.body.isEmpty()       ? QByteArray()
                                                       : QByteArrayLiteral("text/plain"),
                           rule.body,
                           {}});
        return;
    case FaultAction::ShortBody:
        // Always status 200 with the DNS media type, whatever the body holds.
        exchange->respond({200,
                           QByteArrayLiteral("application/dns-message"),
                           rule.body.isEmpty() ? kDefaultShortBody : rule.body,
                           {}});
        return;
    case FaultAction::Close:
        exchange->closeConnection();
        return;
    // Hang sends nothing and leaves the exchange open, so the client waits until it gives up or
    // the connection goes.
    case FaultAction::Hang:
        return;
    }
}

} // namespace

bool pathCovers(const QString& prefix, const QString& path) {
    // An empty prefix or "/" covers every path.
    if (prefix.isEmpty() || prefix == QLatin1String("/"))
        return true;
    QString base = prefix;
    // A trailing slash is ignored and a match needs a slash boundary: "/dns-query/" covers
    // "/dns-query" and "/dns-query/d1" but not "/dns-queryx".
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return path == base || path.startsWith(base + QLatin1Char('/'));
}

QJsonObject FaultRule::toJson() const {
    // count is written from remaining, so a rule read back later keeps only its unused uses; -1
    // stays -1 for a rule that applies to every request.
    QJsonObject object{
        {QStringLiteral("path"), path},
        {QStringLiteral("action"), actionName(action)},
        {QStringLiteral("delay_ms"), delayMs},
        {QStringLiteral("count"), remaining},
    };
    if (exact)
        object.insert(QStringLiteral("exact"), true);
    if (!method.isEmpty())
        object.insert(QStringLiteral("method"), QString::fromLatin1(method));
    if (action == FaultAction::Status)
        object.insert(QStringLiteral("status"), status);
    // The body is always written as base64, whichever key it was read from, so any bytes
    // round-trip.
    if (!body.isEmpty())
        object.insert(QStringLiteral("body_base64"), QString::fromLatin1(body.toBase64()));
    if (!contentType.isEmpty())
        object.insert(QStringLiteral("content_type"), QString::fromLatin1(contentType));
    return object;
}

std::optional<FaultRule> FaultRule::fromJson(const QJsonObject& object, QString* error) {
    static const QStringList known = {
        QStringLiteral("path"),         QStringLiteral("action"), QStringLiteral("status"),
        QStringLiteral("delay_ms"),     QStringLiteral("count"),  QStringLiteral("body"),
        QStringLiteral("body_base64"),  QStringLiteral("json"),   QStringLiteral("detail"),
        QStringLiteral("content_type"), QStringLiteral("exact"),  QStringLiteral("method"),
    };
    // Unknown keys are refused before anything else is read, so a misspelt key fails instead of
    // being ignored.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            *error = QStringLiteral("unknown key \"%1\"").arg(it.key());
            return std::nullopt;
        }
    }

    FaultRule rule;
    const QJsonValue path = object.value(QStringLiteral("path"));
    if (!path.isUndefined()) {
        if (!path.isString() || !path.toString().startsWith(QLatin1Char('/'))) {
            *error = QStringLiteral("\"path\" must be a text beginning with /");
            return std::nullopt;
        }
        rule.path = path.toString();
    }
    const QJsonValue exact = object.value(QStringLiteral("exact"));
    if (!exact.isUndefined() && !exact.isBool()) {
        *error = QStringLiteral("\"exact\" must be true or false");
        return std::nullopt;
    }
    // An absent "exact" reads as false, so a rule covers its path's subtree unless told otherwise.
    rule.exact = exact.toBool();
    const QJsonValue method = object.value(QStringLiteral("method"));
    if (!method.isUndefined()) {
        static const QStringList methods = {QStringLiteral("GET"), QStringLiteral("POST"),
                                            QStringLiteral("PUT"), QStringLiteral("PATCH"),
                                            QStringLiteral("DELETE")};
        // A non-text method reads as an empty string, which is not in the list, so it is refused
        // like an unknown name.
        if (!methods.contains(method.toString())) {
            *error = QStringLiteral("\"method\" must be one of GET, POST, PUT, PATCH, DELETE");
            return std::nullopt;
        }
        rule.method = method.toString().toLatin1();
    }

    const QString action = object.value(QStringLiteral("action")).toString();
    bool actionKnown = false;
    // The names are distinct, so at most one entry matches. A missing action reads as empty text
    // and matches none.
    for (const ActionName& entry : kActionNames) {
        if (action == QLatin1String(entry.name)) {
            rule.action = entry.action;
            actionKnown = true;
        }
    }
    if (!actionKnown) {
        *error =
            QStringLiteral("\"action\" must be one of answer, status, short_body, close, hang");
        return std::nullopt;
    }

    auto readInt = [&](const QString& key, int minimum, int maximum, int fallback,
                       int* out) -> bool {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) {
            *out = fallback;
            return true;
        }
        // A non-number gets the -1e18 fallback and is refused by the isDouble test. A number must
        // be whole and inside the range, so 2.5, or 5000000 for count, fails, while 1500 for
        // delay_ms passes.
        const double number = value.toDouble(-1e18);
        if (!value.isDouble() || number != static_cast<int>(number) || number < minimum ||
            number > maximum) {
            *error = QStringLiteral("\"%1\" must be a whole number from %2 to %3")
                         .arg(key)
                         .arg(minimum)
                         .arg(maximum);
            return false;
        }
        *out = static_cast<int>(number);
        return true;
    };

    if (!readInt(QStringLiteral("delay_ms"), 0, 3600 * 1000, 0, &rule.delayMs))
        return std::nullopt;
    int count = 0;
    // count defaults to -1, which means every request. Zero lies inside readInt's range, so it is
    // refused separately below.
    if (!readInt(QStringLiteral("count"), -1, 1000000, -1, &count))
        return std::nullopt;
    if (count == 0) {
        *error = QStringLiteral("\"count\" must be positive, or -1 for every request");
        return std::nullopt;
    }
    rule.remaining = count;
    if (rule.action == FaultAction::Status) {
        if (!object.contains(QStringLiteral("status"))) {
            *error = QStringLiteral("the status action needs \"status\"");
            return std::nullopt;
        }
        // The fallback 0 is never used here, because presence was checked above; the value must
        // lie from 100 to 599.
        if (!readInt(QStringLiteral("status"), 100, 599, 0, &rule.status))
            return std::nullopt;
    }

    // At most one way of giving the body: text, base64, any JSON value, or
    // the error reply {"detail": value}. The two JSON forms are served as
    // application/json unless content_type says otherwise.
    const QJsonValue body = object.value(QStringLiteral("body"));
    const QJsonValue body64 = object.value(QStringLiteral("body_base64"));
    const QJsonValue json = object.value(QStringLiteral("json"));
    const QJsonValue detail = object.value(QStringLiteral("detail"));
    const int bodyKeys = int(!body.isUndefined()) + int(!body64.isUndefined()) +
                         int(!json.isUndefined()) + int(!detail.isUndefined());
    // More than one of the four body keys present is refused.
    if (bodyKeys > 1) {
        *error = QStringLiteral("give one of \"body\", \"body_base64\", \"json\" and \"detail\"");
        return std::nullopt;
    }
    if (!body.isUndefined()) {
        if (!body.isString()) {
            *error = QStringLiteral("\"body\" must be a text");
            return std::nullopt;
        }
        rule.body = body.toString().toUtf8();
    } else if (!body64.isUndefined()) {
        // Decoding aborts on any invalid character, so bad text is refused instead of partly
        // decoded. A non-text value is caught by the isString test.
        const auto decoded = QByteArray::fromBase64Encoding(
            body64.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!body64.isString() || !decoded) {
            *error = QStringLiteral("\"body_base64\" must be base64 text");
            return std::nullopt;
        }
        rule.body = *decoded;
    } else if (!json.isUndefined() || !detail.isUndefined()) {
        // "detail" becomes the object {"detail": value}, while "json" is used as given.
        const QJsonValue value =
            json.isUndefined() ? QJsonValue(QJsonObject{{QStringLiteral("detail"), detail}}) : json;
        // QJsonDocument holds only objects and arrays; other values are
        // written through a one-element array, whose brackets are cut off.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // For example, detail "gone" becomes [{"detail":"gone"}], and dropping the first and last
        // byte leaves {"detail":"gone"}.
        rule.body = wrapped.mid(1, wrapped.size() - 2);
        // This is set before content_type is read, so an explicit content_type replaces it.
        rule.contentType = QByteArrayLiteral("application/json");
    }
    const QJsonValue contentType = object.value(QStringLiteral("content_type"));
    if (!contentType.isUndefined()) {
        // content_type is accepted only for the status action, since only runAction's status
        // branch reads it.
        if (!contentType.isString() || contentType.toString().isEmpty() ||
            rule.action != FaultAction::Status) {
            *error = QStringLiteral("\"content_type\" must be a non-empty text, for the status "
                                    "action");
            return std::nullopt;
        }
        rule.contentType = contentType.toString().toLatin1();
    }
    return rule;
}

QJsonArray FaultPlan::toJson() const {
    QJsonArray rules;
    for (const FaultRule& rule : m_rules)
        rules.append(rule.toJson());
    return rules;
}

namespace {

bool catches(const FaultRule& rule, const QByteArray& method, const QString& path) {
    // Exact rules compare the whole path, and the others use pathCovers' subtree rule. An empty
    // method matches every method.
    const bool pathMatches = rule.exact ? path == rule.path : pathCovers(rule.path, path);
    return pathMatches && (rule.method.isEmpty() || rule.method == method);
}

} // namespace

// Looks without consuming: unlike take, it leaves remaining unchanged.
std::optional<FaultRule> FaultPlan::peek(const QByteArray& method, const QString& path) const {
    for (const FaultRule& rule : m_rules) {
        if (catches(rule, method, path))
            return rule;
    }
    return std::nullopt;
}

std::optional<FaultRule> FaultPlan::take(const QByteArray& method, const QString& path) {
    // Rules are checked in the order they are held, and the first that catches the request wins
    // even when a later one is more specific.
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        FaultRule& rule = m_rules[i];
        if (!catches(rule, method, path))
            continue;
        // The copy is taken before the count drops, so the caller sees the remaining value from
        // before this use.
        FaultRule caught = rule;
        // A remaining of -1 is never decremented, so such a rule stays for good. At 1 the count
        // drops to 0 and the rule is removed; for example, count 2 catches two requests and then
        // disappears.
        if (rule.remaining > 0 && --rule.remaining == 0)
            m_rules.removeAt(i);
        return caught;
    }
    return std::nullopt;
}

void FaultPlan::apply(HttpExchange* exchange, std::function<void(HttpExchange*)> answer) {
    const std::optional<FaultRule> rule =
        take(exchange->request().method, exchange->request().path);
    if (!rule) {
        answer(exchange);
        return;
    }
    // Hang sends nothing, so a delay would change nothing and is skipped.
    if (rule->delayMs == 0 || rule->action == FaultAction::Hang) {
        runAction(exchange, *rule, answer);
        return;
    }
    QPointer<HttpExchange> guarded(exchange);
    // The exchange is the timer's context, so the timer is dropped if the exchange is destroyed
    // first. The guard and isOpen test also skip an exchange whose connection closed during the
    // delay. The rule's use was already counted by take, even if the action never runs.
    QTimer::singleShot(rule->delayMs, exchange,
                       [guarded, rule = *rule, answer = std::move(answer)] {
                           if (guarded && guarded->isOpen())
                               runAction(guarded, rule, answer);
                       });
}

} // namespace pelmora::standin
