#include "tools/standin/api_common.h"

#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrlQuery>

namespace pelmora::standin {

namespace {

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

} // namespace

HttpResponse apiReply(int status, const QJsonObject& object) {
    return HttpResponse::json(status, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

HttpResponse apiError(int status, const QString& message, const QString& reason) {
    const QJsonObject detail{{QStringLiteral("message"), message},
                             {QStringLiteral("reason"), reason}};
    return apiReply(status, {{QStringLiteral("detail"), detail}});
}

QJsonObject apiFieldError(const QString& key, const QString& type) {
    const QString message = type == QLatin1String("missing") ? QStringLiteral("field required")
                            : type == QLatin1String("string_type")
                                ? QStringLiteral("str type expected")
                                : QStringLiteral("ensure this value has at least 1 character");
    return {
        {QStringLiteral("loc"), QJsonArray{QStringLiteral("body"), key}},
        {QStringLiteral("msg"), message},
        {QStringLiteral("type"), type},
    };
}

void ApiContext::refuse(HttpExchange* exchange, int status, const QJsonValue& detail,
                        const QString& reason) {
    m_journal->recordUnexpected(exchange->request(), status, reason);
    exchange->respond(apiReply(status, {{QStringLiteral("detail"), detail}}));
}

void ApiContext::add(RouteTable& routes, const QByteArray& method, const QString& path, Step answer,
                     Step arrive) {
    addRoute(routes, method, path, RouteTable::Match::Exact, std::move(answer), std::move(arrive));
}

void ApiContext::addSubtree(RouteTable& routes, const QByteArray& method, const QString& path,
                            Step answer, Step arrive) {
    addRoute(routes, method, path, RouteTable::Match::Subtree, std::move(answer),
             std::move(arrive));
}

void ApiContext::addRoute(RouteTable& routes, const QByteArray& method, const QString& path,
                          RouteTable::Match match, Step answer, Step arrive) {
    routes.add(
        method, path, match,
        [this, answer = std::move(answer), arrive = std::move(arrive)](HttpExchange* exchange) {
            const HttpRequest& request = exchange->request();
            ApiRequest api;
            api.bearerToken = bearerToken(request.header("authorization"));
            api.logSeq = ++m_sequence;
            m_log.append(QJsonObject{
                {QStringLiteral("seq"), api.logSeq},
                {QStringLiteral("method"), QString::fromLatin1(request.method)},
                {QStringLiteral("path"), request.path},
                {QStringLiteral("target"), QString::fromLatin1(request.target)},
                {QStringLiteral("http"), QString::fromLatin1(request.protocol)},
                {QStringLiteral("authorization"), request.hasHeader("authorization")},
                {QStringLiteral("token"), api.bearerToken},
                {QStringLiteral("account"), QString()},
                {QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch()},
            });

            if (const QString problem = clientHeaderProblem(request); !problem.isEmpty()) {
                refuse(exchange, 400, QStringLiteral("missing client headers"), problem);
                return;
            }
            const bool takesBody =
                request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
            if (!request.body.isEmpty()) {
                QJsonParseError parseError{};
                const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
                if (!takesBody || parseError.error != QJsonParseError::NoError ||
                    !document.isObject()) {
                    refuse(exchange, 400, QStringLiteral("malformed JSON body"),
                           takesBody ? QStringLiteral("the body is not one JSON object")
                                     : QStringLiteral("a body on %1")
                                           .arg(QString::fromLatin1(request.method)));
                    return;
                }
                api.body = document.object();
                api.hasBody = true;
            }
            api.query = queryObject(request.target);

            if (arrive)
                arrive(exchange, api);
            if (!exchange->isOpen())
                return;
            m_faults->apply(exchange, [answer, api](HttpExchange* open) { answer(open, api); });
        });
}

void ApiContext::setLoggedAccount(qint64 logSeq, const QString& accountId) {
    for (qsizetype i = m_log.size() - 1; i >= 0; --i) {
        QJsonObject entry = m_log.at(i).toObject();
        if (entry.value(QStringLiteral("seq")).toInteger() != logSeq)
            continue;
        entry.insert(QStringLiteral("account"), accountId);
        m_log.replace(i, entry);
        return;
    }
}

void ApiContext::clear() {
    m_log = {};
}

} // namespace pelmora::standin
