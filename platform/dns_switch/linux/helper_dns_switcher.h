#pragma once

#include "platform/dns_switch/dns_switcher.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace pelmora {

class ProcessRunner;

/// Switches the resolver file for a program that runs as a normal user: it
/// runs the installed privileged helper (pelmora-dns-helper) through
/// pkexec, so polkit decides (an active local session may, by the policy
/// the package installs; anyone else is asked for an administrator's
/// password). The helper keeps the saved configuration itself, in a file
/// everyone may read, and `hasSaved` looks at that file: restoreIfDirty and
/// restore run the helper (and so ask polkit) only when something is saved.
///
/// Outcomes follow the helper's exit status (DnsHelperExit): a declined or
/// dismissed authorisation is notElevated / declined; an authorisation not
/// answered within the consent limit (two minutes) is permissionTimedOut / failed.
class HelperDnsSwitcher final : public DnsSwitcher {
public:
    struct Config {
        /// The pkexec program.
        QString pkexec = QStringLiteral("/usr/bin/pkexec");
        /// The installed helper's absolute path (the policy names it).
        QString helper;
        /// Whether the helper holds a saved configuration now.
        std::function<bool()> hasSaved;
        /// How long an authorisation may take to be answered.
        std::chrono::milliseconds consentLimit{120000};
        /// The resolver file the helper writes, read here (everyone may)
        /// to see whether it still names the forwarder.
        QString resolverPath = QStringLiteral("/etc/resolv.conf");
    };

    HelperDnsSwitcher(ProcessRunner& runner, Config config);

    QCoro::Task<DnsSwitchOutcome> pointAt(QString address, bool addIPv6) override;
    QCoro::Task<DnsRestoreOutcome> restore() override;
    QCoro::Task<void> restoreIfDirty() override;
    /// When the resolver file no longer names the forwarder, the helper
    /// points it back (saving the network manager's new file first).
    QCoro::Task<DnsFollowOutcome> follow() override;
    QStringList networkServers() const override { return m_networkServers; }
    std::optional<QString> lastError() const override { return m_lastError; }

private:
    /// Runs the helper with `arguments`; its exit status, or none when it
    /// ran past the consent limit.
    QCoro::Task<std::optional<int>> runHelper(QStringList arguments);

    ProcessRunner& m_runner;
    Config m_config;
    std::optional<QString> m_lastError;
    /// What the file points at while switched: the address and whether
    /// ::1 is named too.
    std::optional<std::pair<QString, bool>> m_target;
    QStringList m_networkServers;
};

} // namespace pelmora
