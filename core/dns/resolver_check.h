#pragma once

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace pelmora {
namespace ResolverTroubleNs {
Q_NAMESPACE
/// Why the resolver gives no answers, as far as this machine can tell,
/// from the nearest cause outwards. Ordered.
enum class ResolverTrouble {
    offline,         ///< no network: no interface carries an address beyond
                     ///< loopback, or no route leads to the resolver
    portUnreachable, ///< the network is up, but no TCP connection to the
                     ///< resolver's port is made (dropped, refused, unreachable)
    interference,    ///< TCP connects, but the TLS handshake is reset, closed
                     ///< or stalled, or a certificate that is not the
                     ///< resolver's is shown
    none,            ///< a verified TLS connection to the resolver was made:
                     ///< the trouble is elsewhere
};
Q_ENUM_NS(ResolverTrouble)
} // namespace ResolverTroubleNs
using ResolverTroubleNs::ResolverTrouble;

/// The finding, with what was seen, in English, for diagnostics.
struct ResolverDiagnosis {
    ResolverTrouble trouble = ResolverTrouble::none;
    QString detail;
};

/// Where the check goes and how it judges.
struct ResolverCheckTarget {
    QHostAddress address; ///< the resolver's address in use
    quint16 port = 443;
    QString host;                          ///< the name TLS sends and verifies
    bool tls = true;                       ///< false only for plain-text test servers
    std::optional<QString> extraCaPath;    ///< trusted beside the system's roots
    std::chrono::milliseconds limit{4000}; ///< each of the TCP and TLS steps
    /// Whether this machine has a network at all; by default, whether an
    /// interface that is up and running carries an address beyond loopback
    /// and link-local.
    std::function<bool()> online;
};

/// Whether an interface that is up and running carries an address beyond
/// loopback and link-local.
bool hasNetworkAddress();

/// Tells the three kinds of trouble apart with one TCP connection to the
/// resolver's address and one TLS handshake over it, verified as the DNS
/// client verifies. Only when no connection is made does it ask whether
/// there is a network at all. Sends no DNS query and nothing to any other
/// host.
QCoro::Task<ResolverDiagnosis> checkResolver(ResolverCheckTarget target);

} // namespace pelmora
