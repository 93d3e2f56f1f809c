#pragma once

#include "tools/standin/http_exchange.h"
#include "tools/standin/json_fields.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <functional>

namespace pelmora::standin {

class FaultPlan;
class RequestJournal;
class RouteTable;

/// A control request as its handler sees it.
struct ControlCall {
    HttpExchange* exchange = nullptr;
    /// POST, PUT and PATCH: the JSON object sent ({} for an empty body).
    QJsonObject body;
    bool hasBody = false;
    /// The values of the route's placeholders ("/devices/{account}"), in order.
    QStringList values;

    /// 200 with `object`, as one line of compact JSON.
    void reply(const QJsonObject& object) const;
    /// The request refused: `status` with {"error": message}.
    void fail(int status, const QString& message) const;
    /// Whether the body's `fields` are as they must be; if not, the request
    /// is refused 400 with the first rule broken.
    bool check(const QList<JsonField>& fields) const;
    /// The same, and then copies the fields that were sent into `target`.
    bool copyFields(const QList<JsonField>& fields, QJsonObject& target) const;
    /// `item`, or none once answered 404 "no such <what>".
    template <typename T> T* found(T* item, const char* what) const {
        if (!item)
            fail(404, QStringLiteral("no such ") + QLatin1String(what));
        return item;
    }
};

/// One control route: a RouteTable pattern and its handler.
struct ControlRoute {
    QByteArray method;
    QString path;
    std::function<void(ControlCall&)> handle;
};

/// Adds a table of control routes. A POST, PUT or PATCH body that is not one
/// JSON object is refused 400 before the handler runs.
void addControlTable(RouteTable& routes, const QList<ControlRoute>& table);

/// GET and PUT `path` on a settings object that tests switch: PUT checks
/// `fields` (400 when one is wrong) and copies the ones sent into
/// `*settings`; both answer the settings object.
QList<ControlRoute> settingsRoutes(const QString& path, QJsonObject* settings,
                                   const QList<JsonField>& fields);

/// The control channel: plain HTTP with JSON bodies, on loopback, for the
/// tests that drive the stand-in. Its requests are listed in README.md.
class ControlApi {
public:
    ControlApi(RequestJournal* journal, FaultPlan* faults)
        : m_journal(journal)
        , m_faults(faults) {}

    /// The ports the stand-in bound, served by GET /ports.
    void setPorts(const QJsonObject& ports) { m_ports = ports; }

    /// Runs `hook` on every POST /reset, after faults and journal are cleared,
    /// so that each handler table forgets its own state too.
    void onReset(std::function<void()> hook) { m_resetHooks.append(std::move(hook)); }

    void addRoutes(RouteTable& routes);

private:
    RequestJournal* m_journal;
    FaultPlan* m_faults;
    QJsonObject m_ports;
    QList<std::function<void()>> m_resetHooks;
};

} // namespace pelmora::standin
