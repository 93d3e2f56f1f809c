#pragma once

#include "tools/standin/api_activation.h"
#include "tools/standin/api_app_status.h"
#include "tools/standin/api_auth.h"
#include "tools/standin/api_billing.h"
#include "tools/standin/api_common.h"
#include "tools/standin/api_consoles.h"
#include "tools/standin/api_devices.h"
#include "tools/standin/api_dns_services.h"
#include "tools/standin/api_identity.h"
#include "tools/standin/api_notifications.h"
#include "tools/standin/api_query_logs.h"
#include "tools/standin/api_referral.h"
#include "tools/standin/api_sign_in.h"
#include "tools/standin/api_tickets.h"
#include "tools/standin/api_wallet.h"
#include "tools/standin/billing_book.h"
#include "tools/standin/billing_control.h"
#include "tools/standin/control_api.h"
#include "tools/standin/dns_service.h"
#include "tools/standin/doh_endpoint.h"
#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"
#include "tools/standin/route_table.h"
#include "tools/standin/ticket_desk.h"
#include "tools/standin/tickets_control.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

namespace pelmora::standin {

class HttpServer;
class PlainDnsServer;

struct StandinConfig {
    QList<SocketEndpoint> httpsListen;
    QString certificatePath;
    QString keyPath;
    QString resolverHost = QStringLiteral("resolver.pelmora.test");
    QHostAddress resolverIpv4{QStringLiteral("127.0.0.1")};
    QHostAddress resolverIpv6{QStringLiteral("::1")};
    SocketEndpoint control{QHostAddress(QStringLiteral("127.0.0.1")), 0};
    std::optional<SocketEndpoint> plainDns;
    std::optional<SocketEndpoint> upstream;
    /// Where device addresses start ("https://dns.example:8443"); empty:
    /// https://<resolver host>, with the HTTPS port unless it is 443.
    QString dohBase;
    bool verbose = false;
};

/// The whole stand-in: the HTTPS server (DoH endpoint, and the handler
/// tables that join it), the control channel and the optional plain-DNS
/// listener, sharing one journal and one fault plan. Every listening address
/// must be a loopback address.
class Standin : public QObject {
    Q_OBJECT
public:
    explicit Standin(StandinConfig config, QObject* parent = nullptr);
    ~Standin() override;

    /// Binds everything. On failure `error` says what could not be bound and
    /// nothing stays bound.
    bool start(QString* error);

    /// {"https":PORT,"control":PORT,"dns":PORT}; "dns" only with a listener.
    QJsonObject ports() const;

private:
    void handleHttps(HttpExchange* exchange);

    StandinConfig m_config;
    RequestJournal m_journal;
    FaultPlan m_faults;
    DnsService* m_dns;
    RouteTable m_httpsRoutes;
    RouteTable m_controlRoutes;
    DohEndpoint m_doh;
    ApiContext m_api;
    AuthApi m_authApi;
    SignInApi m_signInApi;
    AppStatusApi m_appStatusApi;
    DevicesApi m_devicesApi;
    NotificationsApi m_notificationsApi;
    ActivationApi m_activationApi;
    IdentityApi m_identityApi;
    DnsServicesApi m_dnsServicesApi;
    QueryLogsApi m_queryLogsApi;
    ConsolesApi m_consolesApi;
    BillingBook m_billingBook;
    BillingApi m_billingApi;
    WalletApi m_walletApi;
    BillingControl m_billingControl;
    TicketDesk m_ticketDesk;
    TicketsApi m_ticketsApi;
    TicketsControl m_ticketsControl;
    ReferralApi m_referralApi;
    ControlApi m_control;
    QList<HttpServer*> m_httpsServers;
    HttpServer* m_controlServer = nullptr;
    PlainDnsServer* m_plainDns = nullptr;
};

} // namespace pelmora::standin
