#pragma once

#include <QString>

namespace pelmora::standin {

class ApiContext;
class BillingBook;
class RouteTable;
struct ApiCall;

/// The account's wallet (/api/billing/wallet…): balance and movements,
/// top-ups through the card gateway or crypto, the payments' status, the
/// crypto networks and gift codes; and the card gateway's pretended payment
/// page (GET /pay/<payment id>, a small HTML page on the API's host, no
/// token). Every API route needs the caller's access token; the writes act
/// when the request arrives, so a reply a delay fault holds past the
/// client's time-out has still taken effect. The state is BillingBook's;
/// the replies and refusals are listed in README.md ("Billing").
class WalletApi {
public:
    WalletApi(ApiContext* api, BillingBook* book)
        : m_api(api)
        , m_book(book) {}

    void addRoutes(RouteTable& routes);

private:
    void startTopup(const ApiCall& call);
    void redeemGift(const ApiCall& call);
    void cryptoQuote(const ApiCall& call);

    ApiContext* m_api;
    BillingBook* m_book;
};

} // namespace pelmora::standin
