#include "tools/standin/api_common.h"

#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrlQuery>
#include <limits>

namespace pelmora::standin {

namespace {

// Persian text, as the service shows it to the user unchanged.
const QString kTokenInvalid = QStringLiteral("اعتبار ورود شما پذیرفته نشد. دوباره وارد شوید.");
constexpr int kMaxPageSize = 100;

/// What is wrong with the four client headers, or an empty text.
QString clientHeaderProblem(const HttpRequest& request) {
    QStringList problems;
    auto check = [&](const QByteArray& name, bool good) {
        if (!good)
            problems.append(
                QStringLiteral("%1 \"%2\"")
                    .arg(QString::fromLatin1(name), QString::fromLatin1(request.header(name))));
    };
    check("x-auth-mode", request.header("x-auth-mode") == "bearer");
    check("x-platform", request.header("x-platform") == "windows");
    check("x-app-version", !request.header("x-app-version").trimmed().isEmpty());
    const QByteArray channel = request.header("x-channel");
    check("x-channel", channel == "direct" || channel == "myket");
    return problems.isEmpty() ? QString()
                              : QStringLiteral("client headers wrong or missing: %1")
                                    .arg(problems.join(QStringLiteral(", ")));
}

QJsonObject queryObject(const QByteArray& target) {
    QJsonObject object;
    const qsizetype mark = target.indexOf('?');
    if (mark < 0)
        return object;
    const QUrlQuery query(QString::fromLatin1(target.mid(mark + 1)));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        const QJsonValue existing = object.value(key);
        if (existing.isUndefined()) {
            object.insert(key, value);
        } else {
            QJsonArray list = existing.isArray() ? existing.toArray() : QJsonArray{existing};
            list.append(value);
            object.insert(key, list);
        }
    }
    return object;
}

QString bearerToken(const QByteArray& authorization) {
    const QByteArray value = authorization.trimmed();
    const qsizetype space = value.indexOf(' ');
    if (space < 0 || value.left(space).toLower() != "bearer")
        return {};
    return QString::fromLatin1(value.mid(space + 1).trimmed());
}

/// The error `type` of a body value for a field of `type`, or an empty text.
QString fieldProblem(const QJsonValue& value, ApiField::Type type) {
    if (value.isUndefined())
        return QStringLiteral("missing");
    switch (type) {
    case ApiField::Type::Text:
    case ApiField::Type::NonEmptyText:
        if (!value.isString())
            return QStringLiteral("string_type");
        if (type == ApiField::Type::NonEmptyText && value.toString().trimmed().isEmpty())
            return QStringLiteral("string_too_short");
        return {};
    case ApiField::Type::Integer:
        return value.isDouble() && value.toDouble() == double(value.toInteger())
                   ? QString()
                   : QStringLiteral("int_type");
    case ApiField::Type::Boolean:
        return value.isBool() ? QString() : QStringLiteral("bool_type");
    }
    return {};
}

/// One entry of the service's list of field errors (a 422 reply's "detail").
/// `message` replaces the usual one of `type`.
QJsonObject fieldError(const QString& where, const QString& key, const QString& type,
                       const QString& message = {}) {
    static const QHash<QString, QString> messages = {
        {QStringLiteral("missing"), QStringLiteral("field required")},
        {QStringLiteral("string_type"), QStringLiteral("str type expected")},
        {QStringLiteral("string_too_short"),
         QStringLiteral("ensure this value has at least 1 character")},
        {QStringLiteral("int_type"), QStringLiteral("value is not a valid integer")},
        {QStringLiteral("bool_type"), QStringLiteral("value could not be parsed to a boolean")},
    };
    return {
        {QStringLiteral("loc"), QJsonArray{where, key}},
        {QStringLiteral("msg"), message.isEmpty() ? messages.value(type) : message},
        {QStringLiteral("type"), type},
    };
}

/// The query's whole number `key` from `low` to `high` into `out`, else an
/// error entry appended to `errors`.
void readQueryNumber(const QJsonObject& query, const QString& key, int low, int high, int& out,
                     QJsonArray& errors) {
    const QJsonValue value = query.value(key);
    if (value.isUndefined())
        return;
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    if (!ok)
        errors.append(fieldError(QStringLiteral("query"), key, QStringLiteral("int_type")));
    else if (number < low)
        errors.append(fieldError(
            QStringLiteral("query"), key, QStringLiteral("greater_than_equal"),
            QStringLiteral("ensure this value is greater than or equal to %1").arg(low)));
    else if (number > high)
        errors.append(
            fieldError(QStringLiteral("query"), key, QStringLiteral("less_than_equal"),
                       QStringLiteral("ensure this value is less than or equal to %1").arg(high)));
    else
        out = number;
}

} // namespace

QString ApiCall::text(const QString& key) const {
    return body.value(key).toString().trimmed();
}

void ApiCall::reply(int status, const QJsonObject& object) const {
    exchange->respond(
        HttpResponse::json(status, QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void ApiCall::noContent() const {
    exchange->respond({204, {}, {}, {}});
}

void ApiCall::fail(int status, const QString& message, const QString& reason) const {
    const QJsonObject detail{{QStringLiteral("message"), message},
                             {QStringLiteral("reason"), reason}};
    reply(status, {{QStringLiteral("detail"), detail}});
}

void ApiCall::refuse(int status, const QJsonValue& detail, const QString& why) const {
    api->m_journal->recordUnexpected(exchange->request(), status, why);
    reply(status, {{QStringLiteral("detail"), detail}});
}

QJsonObject ApiCall::page(const QJsonArray& items, const QString& key) const {
    QJsonArray slice;
    for (qsizetype i = offset; i < items.size() && i < qsizetype(offset) + limit; ++i)
        slice.append(items.at(i));
    return {{QStringLiteral("total"), qint64(items.size())}, {key, slice}};
}

void ApiContext::add(RouteTable& routes, const QList<ApiRoute>& table) {
    for (const ApiRoute& route : table)
        routes.add(route.method, route.path, RouteTable::Match::Exact,
                   [this, route](HttpExchange* exchange) { arrive(route, exchange); });
}

void ApiContext::arrive(const ApiRoute& route, HttpExchange* exchange) {
    const HttpRequest& request = exchange->request();
    ApiCall call;
    call.api = this;
    call.exchange = exchange;
    call.bearerToken = bearerToken(request.header("authorization"));
    m_log.append(QJsonObject{
        {QStringLiteral("seq"), ++m_sequence},
        {QStringLiteral("method"), QString::fromLatin1(request.method)},
        {QStringLiteral("path"), request.path},
        {QStringLiteral("target"), QString::fromLatin1(request.target)},
        {QStringLiteral("http"), QString::fromLatin1(request.protocol)},
        {QStringLiteral("authorization"), request.hasHeader("authorization")},
        {QStringLiteral("token"), call.bearerToken},
        {QStringLiteral("account"), QString()},
        {QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch()},
    });

    if (const QString problem = clientHeaderProblem(request); !problem.isEmpty())
        return call.refuse(400, QStringLiteral("missing client headers"), problem);
    const bool takesBody =
        request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
    if (!request.body.isEmpty()) {
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
        if (!takesBody || parseError.error != QJsonParseError::NoError || !document.isObject())
            return call.refuse(
                400, QStringLiteral("malformed JSON body"),
                takesBody
                    ? QStringLiteral("the body is not one JSON object")
                    : QStringLiteral("a body on %1").arg(QString::fromLatin1(request.method)));
        call.body = document.object();
        call.hasBody = true;
    }
    call.query = queryObject(request.target);
    call.pathValues = *RouteTable::pathValues(route.path, request.path);
    qsizetype placeholder = 0;
    for (const QString& part : route.path.split(QLatin1Char('/'))) {
        if (!part.startsWith(QLatin1Char('{')))
            continue;
        if (part == QLatin1String("{id}"))
            call.id = call.pathValues.at(placeholder).toLongLong();
        ++placeholder;
    }

    if (route.access == ApiAccess::Account) {
        if (Account* account = m_accounts.byAccessToken(call.bearerToken)) {
            ++account->requests;
            QJsonObject entry = m_log.last().toObject();
            entry.insert(QStringLiteral("account"), account->id);
            m_log.replace(m_log.size() - 1, entry);
        }
    }
    if (!checkFields(route, call))
        return;
    if (route.arrive)
        route.arrive(call);
    if (!exchange->isOpen())
        return;
    m_faults->apply(exchange, [this, route, call](HttpExchange* open) mutable {
        call.exchange = open;
        if (route.access == ApiAccess::Account) {
            call.account = m_accounts.byAccessToken(call.bearerToken);
            if (!call.account)
                return call.fail(401, kTokenInvalid, QStringLiteral("token_invalid"));
        }
        route.answer(call);
    });
}

bool ApiContext::checkFields(const ApiRoute& route, ApiCall& call) {
    QJsonArray errors;
    for (const ApiField& field : route.fields) {
        if (const QString problem = fieldProblem(call.body.value(field.key), field.type);
            !problem.isEmpty())
            errors.append(fieldError(QStringLiteral("body"), field.key, problem));
    }
    if (route.pageSize > 0) {
        call.limit = route.pageSize;
        readQueryNumber(call.query, QStringLiteral("limit"), 1, kMaxPageSize, call.limit, errors);
        readQueryNumber(call.query, QStringLiteral("offset"), 0, std::numeric_limits<int>::max(),
                        call.offset, errors);
    }
    if (errors.isEmpty())
        return true;
    QStringList fields;
    for (const QJsonValue& error : std::as_const(errors))
        fields.append(QStringLiteral("%1 (%2)").arg(error[QStringLiteral("loc")][1].toString(),
                                                    error[QStringLiteral("type")].toString()));
    call.refuse(422, errors,
                QStringLiteral("%1 %2 with bad fields: %3")
                    .arg(QString::fromLatin1(call.request().method), call.request().path,
                         fields.join(QStringLiteral(", "))));
    return false;
}

void ApiContext::clear() {
    m_log = {};
    m_accounts.clear();
}

} // namespace pelmora::standin
