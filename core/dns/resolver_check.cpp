/*
 * Finds why a DNS-over-HTTPS resolver can't be reached by retracing the client's path in steps: a
 * TCP connection, then, for TLS targets, a verified handshake. A StepWatch watches each step and
 * ends on the first success, error or timeout, and waitFor suspends the coroutine until it does. A
 * failed TCP step is classed as offline or as an unreachable port, using the target's own online
 * check or hasNetworkAddress. A failed handshake is reported as interference, together with the
 * certificate error, stall or cut that was seen.
 */
#include "core/dns/resolver_check.h"

#include "core/dns/http2_client.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <memory>

Q_LOGGING_CATEGORY(lcResolverCheck, "pelmora.dns.check")

namespace pelmora {
namespace {

/// Ends once, with the socket's first telling event: connected, encrypted,
/// an error, or the limit.
class StepWatch : public QObject {
    Q_OBJECT
public:
    // The state stays pending until success, failure or the timer decides; later calls to end are
    // ignored, so each step has exactly one result.
    enum class Ending { pending, reached, failed, timedOut };

    explicit StepWatch(std::chrono::milliseconds limit) {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { end(Ending::timedOut); });
        m_timer.start(limit);
    }
    void end(Ending ending) {
        if (m_ending != Ending::pending)
            return;
        m_ending = ending;
        m_timer.stop();
        Q_EMIT ended();
    }
    Ending ending() const { return m_ending; }

Q_SIGNALS:
    void ended();

private:
    QTimer m_timer;
    Ending m_ending = Ending::pending;
};

// Returns at once when the watch has already ended, because ended is emitted only once and waiting
// for it again would never resume.
QCoro::Task<StepWatch::Ending> waitFor(StepWatch& watch) {
    if (watch.ending() == StepWatch::Ending::pending)
        co_await qCoro(&watch, &StepWatch::ended);
    co_return watch.ending();
}

// Starts from resolverTrust's configuration for the extra CA path, falls back to Qt's default, and
// always demands peer verification, as Http2Connection does.
QSslConfiguration tlsFor(const ResolverCheckTarget& target) {
    QSslConfiguration tls =
        resolverTrust(target.extraCaPath).value_or(QSslConfiguration::defaultConfiguration());
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}

} // namespace

// True when an interface that is up, running and not loopback has an address that is neither
// loopback nor link-local; an interface with only a link-local address counts as no network.
bool hasNetworkAddress() {
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const QHostAddress ip = entry.ip();
            if (!ip.isLoopback() && !ip.isLinkLocal())
                return true;
        }
    }
    return false;
}

QCoro::Task<ResolverDiagnosis> checkResolver(ResolverCheckTarget target) {
    // The target may supply its own online check; otherwise the interfaces are inspected.
    const std::function<bool()> online = target.online ? target.online : hasNetworkAddress;
    const QString where = QStringLiteral("%1:%2").arg(target.address.toString()).arg(target.port);

    // One socket carries both steps: the handshake runs on the connection just tested, so both
    // results describe the same path.
    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(tlsFor(target));
    socket->setPeerVerifyName(target.host);
    QString socketError;
    QAbstractSocket::SocketError errorKind = QAbstractSocket::UnknownSocketError;
    QList<QSslError> certificateErrors;

    // The TCP connection alone.
    auto connecting = std::make_unique<StepWatch>(target.limit);
    QObject::connect(socket.get(), &QAbstractSocket::connected, connecting.get(),
                     [watch = connecting.get()] { watch->end(StepWatch::Ending::reached); });
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, connecting.get(),
                     [&, watch = connecting.get()](QAbstractSocket::SocketError error) {
                         errorKind = error;
                         socketError = socket->errorString();
                         watch->end(StepWatch::Ending::failed);
                     });
    socket->connectToHost(target.address, target.port);
    const StepWatch::Ending connected = co_await waitFor(*connecting);
    // Destroying the watch disconnects its handlers before the handshake's are added, so a later
    // socket error reaches only the handshake watch.
    connecting.reset();
    if (connected != StepWatch::Ending::reached) {
        // Without a connection, the interfaces tell no network from a
        // network that does not let the resolver's port through.
        const QString seen =
            connected == StepWatch::Ending::timedOut
                ? QStringLiteral("no TCP connection within %1 ms").arg(target.limit.count())
                : socketError;
        // The online check runs only after the connection failed, to tell no network apart from a
        // blocked port.
        if (!online())
            co_return ResolverDiagnosis{
                ResolverTrouble::offline,
                QStringLiteral("%1: %2; no network interface with an address").arg(where, seen)};
        co_return ResolverDiagnosis{ResolverTrouble::portUnreachable,
                                    QStringLiteral("%1: %2").arg(where, seen)};
    }
    // Without TLS, a TCP connection is the whole check.
    if (!target.tls)
        co_return ResolverDiagnosis{ResolverTrouble::none,
                                    QStringLiteral("%1: reached").arg(where)};

    // The handshake, verified as the DNS client verifies it.
    auto handshake = std::make_unique<StepWatch>(target.limit);
    QObject::connect(socket.get(), &QSslSocket::encrypted, handshake.get(),
                     [watch = handshake.get()] { watch->end(StepWatch::Ending::reached); });
    QObject::connect(socket.get(), &QSslSocket::sslErrors, handshake.get(),
                     [&, watch = handshake.get()](const QList<QSslError>& errors) {
                         certificateErrors = errors;
                         watch->end(StepWatch::Ending::failed);
                     });
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, handshake.get(),
                     [&, watch = handshake.get()](QAbstractSocket::SocketError error) {
                         errorKind = error;
                         socketError = socket->errorString();
                         watch->end(StepWatch::Ending::failed);
                     });
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, handshake.get(),
                     [watch = handshake.get()] { watch->end(StepWatch::Ending::failed); });
    // The handshake runs on the socket that is already connected, using the peer verify name set
    // earlier.
    socket->startClientEncryption();
    const StepWatch::Ending encrypted = co_await waitFor(*handshake);
    handshake.reset();
    // The socket is dropped whatever the outcome; the check never sends a request.
    socket->abort();
    if (encrypted == StepWatch::Ending::reached)
        co_return ResolverDiagnosis{ResolverTrouble::none,
                                    QStringLiteral("%1: TLS verified").arg(where)};
    QString seen;
    // Certificate errors are named first, and only the first of them is quoted; a timeout comes
    // next, then any socket error or a plain close.
    if (!certificateErrors.isEmpty())
        seen = QStringLiteral("a certificate that is not the resolver's: ") +
               certificateErrors.first().errorString();
    else if (encrypted == StepWatch::Ending::timedOut)
        seen = QStringLiteral("the TLS handshake stalled for %1 ms").arg(target.limit.count());
    else
        seen = QStringLiteral("the TLS handshake was cut: ") +
               (socketError.isEmpty() ? QStringLiteral("closed") : socketError);
    qCInfo(lcResolverCheck, "resolver check: %s: %s", qUtf8Printable(where), qUtf8Printable(seen));
    // Any handshake failure after a working TCP connection is classed as interference.
    co_return ResolverDiagnosis{ResolverTrouble::interference,
                                QStringLiteral("%1: %2").arg(where, seen)};
}

} // namespace pelmora

#include "resolver_check.moc"
