#pragma once

#include "core/dns/bootstrap_address.h"
#include "core/dns/tunnel_event.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>

namespace pelmora {

/// How the engine brings DNS protection up and down on a platform. Events
/// reach listeners of `eventOccurred` on a later turn of the event loop, in
/// the order they were emitted; when `start` or `stop` completes, every
/// event it emitted has reached them, so callers see the state it left.
class DnsTunnel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Asks for any permission the platform needs first.
    virtual QCoro::Task<bool> prepare() = 0;
    /// Runs the whole connect sequence; true when connected.
    virtual QCoro::Task<bool> start(QList<BootstrapAddress> bootstrap, QUrl resolverUrl) = 0;
    /// Puts the system's DNS back, then stops the forwarder, and emits a
    /// stopped event; true then. When the previous settings could not be put
    /// back (consent declined, a failure), the forwarder keeps answering,
    /// since the system still asks it, a running event carries the
    /// `previousDnsNotBack` notice, and false is given; a later stop tries
    /// again.
    virtual QCoro::Task<bool> stop() = 0;
    /// Puts back a DNS configuration left over by an earlier run.
    virtual QCoro::Task<void> recover() = 0;
    /// The present state; nothing is emitted.
    virtual TunnelEvent snapshot() const = 0;
    /// Stops the heartbeat and the event stream; DNS settings are not touched.
    virtual void dispose() = 0;
    /// The operating system reports a change of network: connections to the
    /// resolver made on the old one are left at once.
    virtual void networkChanged() {}

    /// While connected: checks why the resolver gives no answers (see
    /// checkResolver), and keeps the finding as the latest error. None
    /// when not connected.
    virtual QCoro::Task<std::optional<ResolverDiagnosis>> diagnose() { co_return std::nullopt; }
    /// While connected: one probe query straight to the resolver; true on
    /// its answer. The counters do not move.
    virtual QCoro::Task<bool> resolverAnswers() { co_return false; }
    /// The network's own DNS servers, as in effect before the switch.
    virtual QStringList networkServers() const { return {}; }
    /// While connected: client queries go, unencrypted, to the network's
    /// own DNS servers for `length` (a captive portal's sign-in page is
    /// found only through them); false when there are none to go to.
    virtual bool openPlainPass(std::chrono::milliseconds length) {
        Q_UNUSED(length);
        return false;
    }
    /// Every query goes to the resolver again.
    virtual void closePlainPass() {}

    /// English diagnostics of the latest failure or warning.
    virtual std::optional<QString> lastError() const = 0;
    /// The forwarder's address once the system points at it.
    virtual std::optional<QString> listeningAddress() const = 0;

Q_SIGNALS:
    void eventOccurred(const pelmora::TunnelEvent& event);
};

} // namespace pelmora
