#pragma once

#include "platform/dns_switch/dns_switcher.h"
#include "platform/dns_switch/saved_dns_configuration.h"
#include "platform/process/process_runner.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora {

/// Switches the DNS servers of Windows' network adapters through PowerShell.
///
/// Before any script changes anything, the adapters' configuration is saved
/// durably in the injected SavedDnsConfiguration; while something is saved
/// there the machine counts as dirty and restoreIfDirty (run at every start) puts it back. Changes
/// run elevated: through the consent prompt when this program is not administrator, directly when
/// it is. Every outcome of pointAt but `ok` leaves nothing saved; a restore forgets the saved
/// configuration whatever its script's exit code.
///
/// The saved configuration sits in a file the user's own programs can
/// write, and restore hands it to an elevated script. Restore therefore
/// trusts only entries whose interface index is a whole number from 0 to
/// 4294967295 and whose servers all parse as IP addresses (IPv4 in
/// dotted-decimal form, an IPv6 scope only as a number), and writes those
/// addresses in their canonical form; other entries are skipped and logged,
/// so no saved text ever reaches the script verbatim. When every entry of
/// the array is rejected, nothing in it can be trusted: the restore then
/// resets every active adapter to automatic DNS, as for unreadable text.
class WindowsDnsSwitcher : public DnsSwitcher {
public:
    /// One adapter-and-address-family entry of the DNS client configuration.
    struct AdapterDns {
        qint64 interfaceIndex = 0;
        QStringList serverAddresses;
        friend bool operator==(const AdapterDns&, const AdapterDns&) = default;
    };

    /// `program` is the PowerShell executable, found on PATH unless a path.
    WindowsDnsSwitcher(SavedDnsConfiguration& saved, ProcessRunner& runner,
                       QString program = QStringLiteral("powershell"));

    QCoro::Task<DnsSwitchOutcome> pointAt(QString address, bool addIPv6) override;
    QCoro::Task<void> restore() override;
    QCoro::Task<void> restoreIfDirty() override;
    std::optional<QString> lastError() const override { return m_lastError; }

    /// Whether this program runs with administrator rights. Asked once per
    /// switcher; the answer (false included) is kept.
    QCoro::Task<bool> isElevated();

    /// Reads Get-DnsClientServerAddress's JSON: a single object counts as a
    /// one-element array, elements that are not objects are skipped, a
    /// missing InterfaceIndex is 0 and a fractional one is truncated, server
    /// entries that are not text or are empty are dropped; a present value
    /// of the wrong type fails the whole read. Gives the entries or throws
    /// std::runtime_error with the reason.
    static QList<AdapterDns> parseConfiguration(const QString& json);

    /// The restore script for the saved text `saved`, with the reasons for
    /// every entry left out (empty when all were taken).
    struct RestorePlan {
        QString script;
        QStringList skipped;
        /// Set when the saved text could not be used at all and the script
        /// resets every active adapter instead.
        std::optional<QString> unreadable;
    };
    static RestorePlan planRestore(const QString& saved);

private:
    /// Runs `script`; a PowerShell that cannot be started gives exit code -1
    /// with the reason as its standard error.
    QCoro::Task<ProcessResult> _run(QString script, bool elevated = false);
    QCoro::Task<QList<AdapterDns>> _current();
    /// Forgets the saved configuration; a failure is logged.
    void forget();

    SavedDnsConfiguration& m_saved;
    ProcessRunner& m_runner;
    QString m_program;
    std::optional<QString> m_lastError;
    std::optional<bool> m_elevated;
};

} // namespace pelmora
