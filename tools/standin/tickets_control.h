#pragma once

#include <QJsonObject>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class RouteTable;
class TicketDesk;

/// The control requests of support tickets (/tickets/…): read an account's
/// tickets and support block; script the block; make the next create fail;
/// add a staff reply; set a ticket's status. Listed in README.md ("Support
/// tickets").
class TicketsControl {
public:
    TicketsControl(ApiContext* api, TicketDesk* desk)
        : m_api(api)
        , m_desk(desk) {}

    void addControlRoutes(RouteTable& routes);

private:
    /// Everything the desk keeps for the account.
    QJsonObject state(const QString& accountId);

    ApiContext* m_api;
    TicketDesk* m_desk;
};

} // namespace pelmora::standin
