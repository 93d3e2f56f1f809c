#pragma once

namespace pelmora::standin {

class ApiContext;
class RouteTable;
class TicketDesk;

/// The account's support tickets (/api/user/tickets…): the inbox with the
/// support block, opening a ticket and replying (both multipart forms, the
/// file parts kept by name), the thread, closing. Every route needs the
/// caller's access token and sees only the caller's tickets. The state is
/// TicketDesk's; the replies and refusals are listed in README.md ("Support
/// tickets").
class TicketsApi {
public:
    TicketsApi(ApiContext* api, TicketDesk* desk)
        : m_api(api)
        , m_desk(desk) {}

    void addRoutes(RouteTable& routes);

private:
    ApiContext* m_api;
    TicketDesk* m_desk;
};

} // namespace pelmora::standin
