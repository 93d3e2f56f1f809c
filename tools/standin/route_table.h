#pragma once

#include "tools/standin/http_exchange.h"

#include <QList>
#include <QStringList>
#include <optional>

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

    /// `Exact` takes the paths of the pattern `path` (see pathValues);
    /// `Subtree` takes `path` itself and every path below it ("/dns-query/abc").
    void add(const QByteArray& method, const QString& path, Match match, HttpHandler handler);

    void dispatch(HttpExchange* exchange) const;

    /// The values of the placeholders of `pattern` in `path`, in order, or
    /// none when `path` is not one of the pattern's paths. A segment "{id}"
    /// stands for a whole number from 1 up written without leading zeros
    /// ("/api/user/devices/{id}"), any other "{name}" for one non-empty
    /// segment; every other segment stands for itself.
    static std::optional<QStringList> pathValues(const QString& pattern, const QString& path);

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
