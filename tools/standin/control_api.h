#pragma once

#include "tools/standin/http_exchange.h"

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

namespace pelmora::standin {

class FaultPlan;
class RequestJournal;
class RouteTable;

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

/// A control-channel reply: `object` as one line of compact JSON.
HttpResponse controlReply(int status, const QJsonObject& object);
/// A control request refused: {"error": message}.
HttpResponse controlError(int status, const QString& message);
/// The control request's body as one JSON object, or none once it has been
/// answered 400. An empty body is {} when `emptyIsObject`, else refused too.
std::optional<QJsonObject> controlBody(HttpExchange* exchange, bool emptyIsObject);

} // namespace pelmora::standin
