#pragma once

#include <QJsonObject>

namespace pelmora::standin {

class ApiContext;
class RouteTable;

/// GET /api/public/app/status: whether the client may be used (maintenance,
/// blocked, the latest version and whether it must be installed) and the
/// service's social links. Public: no Authorization is needed, though one
/// may be sent. Tests replace the whole reply through the control channel
/// (GET and PUT /app-status); a reset restores defaultStatus().
class AppStatusApi {
public:
    explicit AppStatusApi(ApiContext* api)
        : m_api(api)
        , m_status(defaultStatus()) {}

    /// An open status: no maintenance, not blocked, no forced update, with
    /// a latest version, a download address and two social links.
    static QJsonObject defaultStatus();

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    void reset() { m_status = defaultStatus(); }

private:
    ApiContext* m_api;
    QJsonObject m_status;
};

} // namespace pelmora::standin
