#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace pelmora::standin {

class ApiContext;
class BillingBook;
class RouteTable;
struct ApiCall;
struct BillingInvoice;

/// What the account uses of its plan, as the other areas keep it.
struct BillingLimits {
    qint64 maxAuthorizedIps = 0;
    qint64 authorizedIpsUsed = 0;
    std::optional<qint64> maxControllableServices;
    qint64 queryLogRetentionDays = 0;
};

/// The account's plans, subscription, quotes, invoices and refund requests
/// (/api/billing/…). Every route needs the caller's access token; the
/// writes act when the request arrives, so a reply a delay fault holds past
/// the client's time-out has still taken effect. The state is BillingBook's;
/// the replies and refusals are listed in README.md ("Billing").
class BillingApi {
public:
    using LimitsLookup = std::function<BillingLimits(const QString& accountId)>;

    BillingApi(ApiContext* api, BillingBook* book, LimitsLookup limits)
        : m_api(api)
        , m_book(book)
        , m_limits(std::move(limits)) {}

    void addRoutes(RouteTable& routes);

    /// The RefundState reply for the account's invoice; `canRequest` says
    /// whether a request may be made now and `message` why (not).
    QJsonObject refundState(const QString& accountId, const BillingInvoice& invoice,
                            bool* canRequest = nullptr, QString* message = nullptr);

private:
    QJsonObject catalogue(const QString& accountId);
    QJsonObject overview(const QString& accountId);
    QJsonObject quote(const ApiCall& call);
    void setAutoRenew(const ApiCall& call);
    void pay(const ApiCall& call);
    void requestRefund(const ApiCall& call);
    void withdrawRefund(const ApiCall& call);

    ApiContext* m_api;
    BillingBook* m_book;
    LimitsLookup m_limits;
};

} // namespace pelmora::standin
