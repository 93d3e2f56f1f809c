#pragma once

#include <QJsonObject>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class BillingBook;
class RouteTable;
struct ControlCall;

/// The control requests of billing (/billing/…): read an account's billing
/// state; script its subscription, wallet and refund rules; add discount
/// and gift codes; step a payment; decide a refund request; void or refund
/// an invoice. Listed in README.md ("Billing").
class BillingControl {
public:
    BillingControl(ApiContext* api, BillingBook* book)
        : m_api(api)
        , m_book(book) {}

    void addControlRoutes(RouteTable& routes);

private:
    /// Everything billing keeps for the account.
    QJsonObject state(const QString& accountId);
    void setSubscription(const ControlCall& call, const QString& accountId);
    void setWallet(const ControlCall& call, const QString& accountId);
    void stepPayment(const ControlCall& call);
    void decideRefund(const ControlCall& call);

    ApiContext* m_api;
    BillingBook* m_book;
};

} // namespace pelmora::standin
