/*
 * Matches each request's path and method against the routes in the order they were added; the
 * first route with both runs, and otherwise the request is answered 404 or 405 and, when a journal
 * is set, recorded as unexpected.
 */
#include "tools/standin/route_table.h"

#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"

namespace pelmora::standin {

void RouteTable::add(const QByteArray& method, const QString& path, Match match,
                     HttpHandler handler) {
    m_routes.append({method, path, match, std::move(handler)});
}

std::optional<QStringList> RouteTable::pathValues(const QString& pattern, const QString& path) {
    // A pattern without braces must equal the path exactly.
    if (!pattern.contains(QLatin1Char('{')))
        return pattern == path ? std::optional(QStringList()) : std::nullopt;
    const QStringList wanted = pattern.split(QLatin1Char('/'));
    const QStringList given = path.split(QLatin1Char('/'));
    // "/api/x/" splits into one more segment than "/api/x", so a trailing slash never matches.
    if (wanted.size() != given.size())
        return std::nullopt;
    QStringList values;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const QString& want = wanted.at(i);
        const QString& part = given.at(i);
        if (!want.startsWith(QLatin1Char('{')) || !want.endsWith(QLatin1Char('}'))) {
            if (want != part)
                return std::nullopt;
            continue;
        }
        bool number = false;
        const qint64 id = part.toLongLong(&number);
        // For "{id}" the number must round-trip: "7" passes, while "07", "0", "-3" and "x" fail.
        if (part.isEmpty() ||
            (want == QLatin1String("{id}") && (!number || id < 1 || QString::number(id) != part)))
            return std::nullopt;
        values.append(part);
    }
    return values;
}

bool RouteTable::matches(const Route& route, const QString& path) {
    return route.match == Match::Exact ? pathValues(route.path, path).has_value()
                                       : pathCovers(route.path, path);
}

void RouteTable::dispatch(HttpExchange* exchange) const {
    const HttpRequest& request = exchange->request();
    QList<QByteArray> allowed;
    for (const Route& route : m_routes) {
        if (!matches(route, request.path))
            continue;
        // Routes sharing the path but not the method are collected for Allow: with GET and POST on
        // a path, a DELETE gets 405 and "allow: GET, POST".
        if (route.method == request.method) {
            route.handler(exchange);
            return;
        }
        allowed.append(route.method);
    }
    if (allowed.isEmpty()) {
        const QString reason = QStringLiteral("no such path");
        // The journal may be null, and then nothing is recorded.
        if (m_journal)
            m_journal->recordUnexpected(request, 404, reason);
        exchange->respond(HttpResponse::text(404, reason.toUtf8() + '\n'));
        return;
    }
    const QString reason = QStringLiteral("method not allowed here");
    if (m_journal)
        m_journal->recordUnexpected(request, 405, reason);
    HttpResponse response = HttpResponse::text(405, reason.toUtf8() + '\n');
    response.headers.append({QByteArrayLiteral("allow"), allowed.join(", ")});
    exchange->respond(response);
}

} // namespace pelmora::standin
