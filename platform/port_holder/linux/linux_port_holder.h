#pragma once

#include "platform/port_holder/port_holder.h"

#include <QString>

namespace pelmora {

/// Finds the process holding port 53 from the proc file system.
///
/// A TCP socket listening on port 53 (net/tcp, then net/tcp6) is preferred;
/// only when none has an owner is a UDP socket bound to port 53 taken
/// (net/udp, then net/udp6). The owner is the process with the lowest id
/// among those having a descriptor on that socket (after a fork, the
/// parent); its name is its `comm`. Processes whose descriptors cannot be
/// read (another user's, without root) are passed over.
///
/// Nothing on port 53 gives none silently; any failure on the way is logged
/// as "port holder: could not be identified — {error}" and gives none.
class LinuxPortHolder final : public PortHolderLookup {
public:
    /// `procRoot` is where the proc file system is mounted (a fixture tree in
    /// tests).
    explicit LinuxPortHolder(QString procRoot = QStringLiteral("/proc"))
        : m_procRoot(std::move(procRoot)) {}

    QCoro::Task<std::optional<PortHolder>> forPort() override;

private:
    QString m_procRoot;
};

} // namespace pelmora
