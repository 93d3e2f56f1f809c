#pragma once

#include "tools/standin/http_exchange.h"

#include <QList>

namespace pelmora::standin {

class RequestJournal;

/// The handler table of one server. A request goes to the route of its
/// method and path; a path no route knows is answered 404, a known path with
/// another method 405 (with Allow). Both are recorded in the journal as
/// unexpected, so the test that caused them can fail.
class RouteTable {
public:
    enum class Match { Exact, Subtree };

    explicit RouteTable(RequestJournal* journal)
        : m_journal(journal) {}

    /// `Subtree` also takes every path below `path` ("/dns-query/abc").
    void add(const QByteArray& method, const QString& path, Match match, HttpHandler handler);

    void dispatch(HttpExchange* exchange) const;

private:
    struct Route {
        QByteArray method;
        QString path;
        Match match;
        HttpHandler handler;
    };
    static bool matches(const Route& route, const QString& path);

    RequestJournal* m_journal;
    QList<Route> m_routes;
};

} // namespace pelmora::standin
