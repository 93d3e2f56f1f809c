#include "tools/standin/standin.h"

#include "tools/standin/endpoint_text.h"
#include "tools/standin/http_server.h"
#include "tools/standin/plain_dns_server.h"

namespace pelmora::standin {

namespace {

bool requireLoopback(const SocketEndpoint& endpoint, const QString& what, QString* error) {
    if (endpoint.address.isLoopback())
        return true;
    *error = QStringLiteral("%1 %2 is not a loopback address; the stand-in serves loopback only")
                 .arg(what, endpointText(endpoint));
    return false;
}

} // namespace

Standin::Standin(StandinConfig config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_dns(
          new DnsService(Zone(m_config.resolverHost, m_config.resolverIpv4, m_config.resolverIpv6),
                         m_config.upstream, this))
    , m_httpsRoutes(&m_journal)
    , m_controlRoutes(nullptr)
    , m_doh(m_dns, &m_journal, &m_faults)
    , m_api(&m_journal, &m_faults)
    , m_authApi(&m_api)
    , m_signInApi(&m_api)
    , m_appStatusApi(&m_api)
    , m_devicesApi(&m_api, m_config.resolverHost)
    , m_notificationsApi(&m_api)
    , m_activationApi(&m_api, &m_journal, &m_devicesApi)
    , m_identityApi(&m_api, m_config.resolverHost)
    , m_dnsServicesApi(&m_api)
    , m_queryLogsApi(&m_api, &m_dnsServicesApi, m_config.resolverHost)
    , m_consolesApi(&m_api, &m_identityApi, m_config.resolverHost)
    , m_billingApi(&m_api, &m_billingBook,
                   [this](const QString& accountId) {
                       // What the account uses now, as the identity and DNS areas keep it.
                       const auto [used, maxIps] = m_identityApi.addressUsage(accountId);
                       // The limits combine the identity area's address use and cap with the DNS
                       // plan's controllable count and log retention.
                       const DnsPlan plan = m_dnsServicesApi.planOf(accountId);
                       return BillingLimits{maxIps, used, plan.maxControllable, plan.retentionDays};
                   })
    , m_walletApi(&m_api, &m_billingBook)
    , m_billingControl(&m_api, &m_billingBook)
    , m_ticketDesk([this](const QString& accountId) {
        // Opening tickets is a right of a paid plan in service.
        const std::optional<BillingSubscription>& subscription =
            m_billingBook.of(accountId).subscription;
        // Only a subscription that exists, is not free and has status "active" may open tickets; a
        // missing one, a free one or any other status may not.
        return subscription && !subscription->isFree() &&
               subscription->status == QLatin1String("active");
    })
    , m_ticketsApi(&m_api, &m_ticketDesk)
    , m_ticketsControl(&m_api, &m_ticketDesk)
    , m_referralApi(&m_api)
    , m_control(&m_journal, &m_faults) {
    // dispatch takes the first route whose path and method match, so this order decides any
    // overlap, and the DoH routes come first.
    m_doh.addRoutes(m_httpsRoutes);
    m_authApi.addRoutes(m_httpsRoutes);
    m_signInApi.addRoutes(m_httpsRoutes);
    m_appStatusApi.addRoutes(m_httpsRoutes);
    m_devicesApi.addRoutes(m_httpsRoutes);
    m_notificationsApi.addRoutes(m_httpsRoutes);
    m_activationApi.addRoutes(m_httpsRoutes);
    m_identityApi.addRoutes(m_httpsRoutes);
    m_dnsServicesApi.addRoutes(m_httpsRoutes);
    m_queryLogsApi.addRoutes(m_httpsRoutes);
    m_consolesApi.addRoutes(m_httpsRoutes);
    m_billingApi.addRoutes(m_httpsRoutes);
    m_walletApi.addRoutes(m_httpsRoutes);
    m_ticketsApi.addRoutes(m_httpsRoutes);
    m_referralApi.addRoutes(m_httpsRoutes);
    m_doh.setDeviceLookup([this](const QString& path) { return m_devicesApi.deviceOfPath(path); });
    // A probe is proved by its lookup arriving at a device address of its account;
    // the console check notes where the query came from as it arrives.
    m_doh.setQueryObserver([this](const DnsQuery& query, const QJsonValue& device) {
        const QString account = m_devicesApi.accountOfDevice(device);
        m_identityApi.noteDohQuery(query.question.normalisedName(), account);
        m_consolesApi.noteArrived(account, query.question.normalisedName(),
                                  dnsTypeName(query.question.type));
    });
    // The account's query log and console check take what the endpoint
    // answered at its devices' addresses.
    m_doh.setAnswerObserver(
        [this](const DnsQuery& query, const QJsonValue& device, qint64 arrivedAt, qint64 ms) {
            const QString account = m_devicesApi.accountOfDevice(device);
            const QString name = query.question.normalisedName();
            const QString type = dnsTypeName(query.question.type);
            // The query log keeps both the arrival time and the answer time; the console check
            // keeps only the arrival.
            m_queryLogsApi.noteAnswered(account, name, type, arrivedAt, ms);
            m_consolesApi.noteAnswered(account, name, type, arrivedAt);
        });

    // The control table has no journal, so a wrong control call is answered 404 or 405 but not
    // recorded as unexpected.
    m_control.addRoutes(m_controlRoutes);
    m_authApi.addControlRoutes(m_controlRoutes);
    m_signInApi.addControlRoutes(m_controlRoutes);
    m_appStatusApi.addControlRoutes(m_controlRoutes);
    m_devicesApi.addControlRoutes(m_controlRoutes);
    m_notificationsApi.addControlRoutes(m_controlRoutes);
    m_activationApi.addControlRoutes(m_controlRoutes);
    m_identityApi.addControlRoutes(m_controlRoutes);
    m_dnsServicesApi.addControlRoutes(m_controlRoutes);
    m_queryLogsApi.addControlRoutes(m_controlRoutes);
    m_consolesApi.addControlRoutes(m_controlRoutes);
    m_billingControl.addControlRoutes(m_controlRoutes);
    m_ticketsControl.addControlRoutes(m_controlRoutes);
    m_referralApi.addControlRoutes(m_controlRoutes);
    // A reset runs the reset of every area and of both books, so the next test starts from
    // defaults.
    m_control.onReset([this] {
        m_api.clear();
        m_authApi.reset();
        m_signInApi.reset();
        m_appStatusApi.reset();
        m_devicesApi.reset();
        m_notificationsApi.reset();
        m_activationApi.reset();
        m_identityApi.reset();
        m_dnsServicesApi.reset();
        m_queryLogsApi.reset();
        m_consolesApi.reset();
        m_billingBook.reset();
        m_ticketDesk.reset();
        m_referralApi.reset();
    });
}

Standin::~Standin() = default;

void Standin::handleHttps(HttpExchange* exchange) {
    const HttpRequest& request = exchange->request();
    if (m_config.verbose)
        qInfo("standin: %s %s %s from %s (%s)", request.method.constData(),
              request.target.constData(), request.authority.constData(),
              qPrintable(peerText(request.peerAddress)), request.protocol.constData());
    // All HTTPS traffic, DoH included, goes through one table; what matches nothing is answered
    // and recorded there.
    m_httpsRoutes.dispatch(exchange);
}

bool Standin::start(QString* error) {
    if (m_config.httpsListen.isEmpty())
        m_config.httpsListen.append({QHostAddress(QStringLiteral("127.0.0.1")), 0});
    // All addresses are checked before any server is created, so a non-loopback one fails with
    // nothing bound.
    for (const SocketEndpoint& endpoint : std::as_const(m_config.httpsListen)) {
        if (!requireLoopback(endpoint, QStringLiteral("HTTPS address"), error))
            return false;
    }
    if (!requireLoopback(m_config.control, QStringLiteral("control address"), error))
        return false;
    if (m_config.plainDns &&
        !requireLoopback(*m_config.plainDns, QStringLiteral("DNS address"), error))
        return false;

    // One TLS configuration, read from the certificate and key files, serves every HTTPS address;
    // if reading fails, start stops with the error tlsFromFiles set.
    const std::optional<QSslConfiguration> tls =
        HttpServer::tlsFromFiles(m_config.certificatePath, m_config.keyPath, error);
    if (!tls)
        return false;

    // Deletes every server made so far, including one that just failed to listen, since it is
    // listed before listen is tried, and nulls the pointers so ports() reports none.
    auto fail = [&](const QString& text) {
        *error = text;
        qDeleteAll(m_httpsServers);
        m_httpsServers.clear();
        delete m_controlServer;
        m_controlServer = nullptr;
        delete m_plainDns;
        m_plainDns = nullptr;
        return false;
    };

    // Every HTTPS address shares one port, as a real server's addresses
    // share 443: a later address given port 0 takes the port of the first.
    quint16 httpsPort = 0;
    for (const SocketEndpoint& endpoint : std::as_const(m_config.httpsListen)) {
        auto* server = new HttpServer(
            tls, [this](HttpExchange* exchange) { handleHttps(exchange); }, this);
        connect(server, &HttpServer::protocolError, this,
                [this](const QHostAddress& peer, const QByteArray& method, const QByteArray& target,
                       int status, const QString& reason) {
                    m_journal.recordUnexpected(QStringLiteral("https"), peer, method, target,
                                               status, reason);
                });
        connect(server, &HttpServer::handshakeFailed, this,
                [](const QHostAddress& peer, const QString& reason) {
                    qInfo("standin: TLS handshake with %s failed: %s", qPrintable(peerText(peer)),
                          qPrintable(reason));
                });
        // A connection that closed before its handshake is logged only in verbose mode; a failed
        // handshake always is.
        connect(server, &HttpServer::closedBeforeHandshake, this, [this](const QHostAddress& peer) {
            if (m_config.verbose)
                qInfo("standin: %s connected and closed before the TLS handshake",
                      qPrintable(peerText(peer)));
        });
        m_httpsServers.append(server);
        // A port of 0 after the first address means the first one's port: with the first bound to
        // 50123 by the system, later port-0 addresses also get 50123; an explicit port is used as
        // given.
        const quint16 port = endpoint.port != 0 ? endpoint.port : httpsPort;
        if (!server->listen(endpoint.address, port))
            return fail(QStringLiteral("HTTPS %1: %2")
                            .arg(endpointText({endpoint.address, port}), server->errorString()));
        // Only the first server sets the shared port; later servers never change it.
        if (httpsPort == 0)
            httpsPort = server->serverPort();
    }

    QString dohBase = m_config.dohBase;
    // Trailing slashes are cut, so a base given with one ends without it.
    while (dohBase.endsWith(QLatin1Char('/')))
        dohBase.chop(1);
    if (dohBase.isEmpty())
        dohBase = QStringLiteral("https://") + m_config.resolverHost +
                  (httpsPort == 443 ? QString() : QStringLiteral(":%1").arg(httpsPort));
    m_devicesApi.setResolverBase(dohBase);

    // The control server has no TLS and serves only the control routes.
    m_controlServer = new HttpServer(
        std::nullopt, [this](HttpExchange* exchange) { m_controlRoutes.dispatch(exchange); }, this);
    if (!m_controlServer->listen(m_config.control.address, m_config.control.port))
        return fail(QStringLiteral("control %1: %2")
                        .arg(endpointText(m_config.control), m_controlServer->errorString()));

    if (m_config.plainDns) {
        // Plain DNS shares the DoH endpoint's DNS service and the journal, so both record into the
        // same query list.
        m_plainDns = new PlainDnsServer(m_dns, &m_journal, this);
        QString dnsError;
        if (!m_plainDns->listen(m_config.plainDns->address, m_config.plainDns->port, &dnsError))
            return fail(
                QStringLiteral("DNS %1: %2").arg(endpointText(*m_config.plainDns), dnsError));
    }

    // The control side learns the ports only after every server is listening, so they are the
    // bound ones, not the port-0 requests.
    m_control.setPorts(ports());
    return true;
}

QJsonObject Standin::ports() const {
    QJsonObject ports;
    // The HTTPS port is the first server's, which all HTTPS addresses share; a server not created
    // adds no key.
    if (!m_httpsServers.isEmpty())
        ports.insert(QStringLiteral("https"), m_httpsServers.first()->serverPort());
    if (m_controlServer)
        ports.insert(QStringLiteral("control"), m_controlServer->serverPort());
    if (m_plainDns)
        ports.insert(QStringLiteral("dns"), m_plainDns->port());
    return ports;
}

} // namespace pelmora::standin
