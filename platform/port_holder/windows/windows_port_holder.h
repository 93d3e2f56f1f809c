#pragma once

#include "platform/port_holder/port_holder.h"
#include "platform/process/powershell.h"

#include <QString>
#include <chrono>

namespace pelmora {

class ProcessRunner;

/// Asks PowerShell, without elevation, which process listens on port 53: a
/// listening TCP socket first, else a UDP endpoint, the first one listed
/// either way. Only sockets on the addresses the forwarder binds count
/// (0.0.0.0, ::, 127.0.0.1, 127.0.0.2, 127.0.0.53, ::1): a service that
/// answers DNS for virtual machines on their own network (172.x.x.1:53)
/// does not stand in the forwarder's way and is never blamed. The holder's
/// Windows service is named (Win32_Service by process id; of several, one
/// known to serve DNS first). Every failure (PowerShell missing, the time
/// limit, output that is not JSON or lacks a usable pid and name) gives none.
class WindowsPortHolder : public PortHolderLookup {
public:
    static constexpr std::chrono::milliseconds defaultLimit{6000};

    /// `program` is the PowerShell executable (by default Windows
    /// PowerShell by its absolute path); `limit` bounds the whole run.
    explicit WindowsPortHolder(ProcessRunner& runner, QString program = PowerShell::systemProgram(),
                               std::chrono::milliseconds limit = defaultLimit);

    QCoro::Task<std::optional<PortHolder>> forPort() override;

    /// The script sent to PowerShell.
    static QString script();

private:
    ProcessRunner& m_runner;
    QString m_program;
    std::chrono::milliseconds m_limit;
};

} // namespace pelmora
