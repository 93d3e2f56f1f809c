#pragma once

#include "platform/dns_switch/dns_switcher.h"
#include "platform/dns_switch/saved_dns_configuration.h"
#include "platform/dns_switch/windows/windows_dns_scripts.h"
#include "platform/process/elevated_runner.h"
#include "platform/process/powershell.h"
#include "platform/process/process_runner.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace pelmora {

/// Switches the DNS servers of Windows' network adapters through PowerShell.
///
/// pointAt first reads, without elevation, every adapter that is up: its
/// interface index and GUID, which address families it has, and
/// the static DNS servers of each family as the registry holds them (an
/// empty value is automatic DNS; the servers in effect, DHCP's included,
/// are never taken for static ones). Only adapters the switch will change
/// are saved, durably, in the injected SavedDnsConfiguration:
///
///     {"format":2,"adapters":[{"InterfaceIndex":12,
///       "InterfaceGuid":"{4D36E972-E325-11CE-BFC1-08002BE10318}",
///       "IPv4":["192.168.1.10"],"IPv6":[]}]}
///
/// A family is listed only when the adapter has it; an empty list is
/// automatic DNS. While something is saved the machine counts as dirty and
/// restoreIfDirty (run at every start) puts it back. The switch itself is
/// all or nothing: one elevated script changes the saved adapters one by
/// one (IPv6 only where it is enabled, adapters without TCP/IP skipped), and
/// when any change fails it puts back those it already changed and exits
/// non-zero. Changes run elevated: through the injected ElevatedRunner
/// (the system's consent prompt) when this program is not administrator,
/// directly when it is. A run through the prompt tells the prompt listener
/// before and after, is bounded by the consent limit, and its script starts
/// with a check of its deadline (the start of the run plus the limit): a
/// prompt accepted after the wait was given up finds the deadline passed
/// and changes nothing. Declined means the system reported the prompt
/// declined; an elevated PowerShell that could not be started is a failure
/// that changed nothing.
///
/// PowerShell is started by the path it was given (Windows PowerShell in the
/// system folder, never a search), with -ExecutionPolicy Bypass; every
/// script, the elevated ones too, sets UTF-8 output as its first line, and
/// the JSON it prints is read with Windows PowerShell 5.1's wrapped arrays
/// taken as arrays.
///
/// The saved configuration is forgotten only once a restore script exited
/// 0, or when nothing can have changed (the consent to switch was declined,
/// PowerShell could not start). Restore puts back automatic families with a
/// reset (which takes both families of an adapter back to automatic) before
/// it sets static ones, finds each adapter by its GUID and leaves alone
/// adapters that are gone. A configuration saved as an array of
/// {InterfaceIndex, ServerAddresses} by earlier versions is restored as
/// those versions did.
///
/// The saved configuration sits in a file the user's own programs can
/// write, and restore hands it to an elevated script. Restore therefore
/// trusts only entries whose interface index is a whole number from 0 to
/// 4294967295, whose GUID has the canonical {8-4-4-4-12 hex digits} form and
/// whose servers all parse as IP addresses (IPv4 in dotted-decimal form, an
/// IPv6 scope only as a number), and writes those addresses in their
/// canonical form; other entries are skipped and logged, so no saved text
/// ever reaches the script verbatim. When every entry is rejected, nothing
/// in it can be trusted: the restore then resets every active adapter to
/// automatic DNS, as for unreadable text.
class WindowsDnsSwitcher : public DnsSwitcher {
public:
    /// One adapter-and-address-family entry of the DNS client configuration.
    struct AdapterDns {
        qint64 interfaceIndex = 0;
        QStringList serverAddresses;
        friend bool operator==(const AdapterDns&, const AdapterDns&) = default;
    };

    /// How long an elevated run through the consent prompt may take, the
    /// user's answer included, before the wait is given up.
    static constexpr std::chrono::milliseconds defaultConsentLimit{std::chrono::minutes(2)};

    /// `program` is the PowerShell executable (by default Windows
    /// PowerShell by its absolute path, PowerShell::systemProgram);
    /// `runner` runs it as this program's user and `elevatedRunner` runs it
    /// elevated. `consentLimit` bounds each run through the consent prompt:
    /// when it passes, the wait is given up and the switch ends
    /// permissionTimedOut, a restore `failed`, with a last error that says
    /// so.
    WindowsDnsSwitcher(SavedDnsConfiguration& saved, ProcessRunner& runner,
                       ElevatedRunner& elevatedRunner,
                       QString program = PowerShell::systemProgram(),
                       std::chrono::milliseconds consentLimit = defaultConsentLimit);

    /// What follow compares to see whether adapters came or went: by
    /// default the names of the system's interfaces that are up and
    /// running, loopback excluded, read without starting a process.
    using AdapterListing = std::function<QStringList()>;
    void setAdapterListing(AdapterListing listing) { m_listing = std::move(listing); }

    QCoro::Task<DnsSwitchOutcome> pointAt(QString address, bool addIPv6) override;
    QCoro::Task<DnsRestoreOutcome> restore() override;
    QCoro::Task<void> restoreIfDirty() override;
    /// Only when the adapter listing changed since the switch (or the last
    /// follow): reads the adapters as pointAt does, and switches those that
    /// are up, have a family to set, and are neither saved already nor
    /// pointing at the forwarder. Their settings join the saved
    /// configuration before the change; when the change fails (the script
    /// puts back what it changed) the saved configuration is what it was.
    /// A listing that changed is answered once, whatever the outcome, so a
    /// declined consent is not asked again until the adapters change again.
    QCoro::Task<DnsFollowOutcome> follow() override;
    QStringList networkServers() const override { return m_networkServers; }
    std::optional<QString> lastError() const override { return m_lastError; }

    /// Whether this program runs with administrator rights. Asked once per
    /// switcher; the answer (false included) is kept.
    QCoro::Task<bool> isElevated();

    /// Reads Get-DnsClientServerAddress's JSON: an array, also in Windows
    /// PowerShell 5.1's wrapped form {"value":[…],"Count":n}; a single
    /// object counts as a one-element array, elements that are not objects are skipped, a
    /// missing InterfaceIndex is 0 and a fractional one is truncated, server
    /// entries that are not text or are empty are dropped; a present value
    /// of the wrong type fails the whole read. Gives the entries or throws
    /// std::runtime_error with the reason.
    static QList<AdapterDns> parseConfiguration(const QString& json);

    /// One adapter as the settings read before a switch reports it.
    struct AdapterReading {
        qint64 interfaceIndex = 0;
        QString interfaceGuid;
        bool ipv4 = false;   ///< an IPv4 interface, its binding not reported disabled
        bool ipv6 = false;   ///< the same for IPv6
        QString nameServer4; ///< the registry's static IPv4 servers; empty: automatic
        QString nameServer6;
        QStringList servers4; ///< the IPv4 servers in effect, DHCP's included
        QStringList servers6;
        friend bool operator==(const AdapterReading&, const AdapterReading&) = default;
    };
    /// Reads the adapter settings script's JSON, with the same leniency as
    /// parseConfiguration; throws std::runtime_error with the reason.
    static QList<AdapterReading> parseAdapterSettings(const QString& json);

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
    /// with the reason as its standard error. An elevated run when this
    /// program is not administrator goes through _runThroughPrompt.
    QCoro::Task<ProcessResult> _run(QString script, bool elevated = false);
    /// Runs `script` through the elevated runner, its deadline guard in
    /// front, telling the prompt listener. The outcome in a PowerShell
    /// run's terms: a decline exits 1223 with "declined" as its standard
    /// error; an elevated PowerShell that could not start is not started;
    /// when the consent limit passes, `timedOut` is set and the standard
    /// error says so.
    QCoro::Task<ProcessResult> _runThroughPrompt(QString script);
    QCoro::Task<QList<AdapterDns>> _current();
    QCoro::Task<std::optional<QList<AdapterReading>>> _adapterSettings();
    /// Whether a non-zero `result` of an elevated run means the consent
    /// prompt was declined, so its script never ran.
    bool declined(const ProcessResult& result) const;
    /// Forgets the saved configuration; a failure is logged.
    void forget();
    /// The adapters of `readings` a switch to the forwarder changes, with
    /// the settings to put back, leaving out those whose GUID is in `skip`.
    QList<WindowsDnsScripts::AdapterSettings> switchable(const QList<AdapterReading>& readings,
                                                         const QStringList& skip) const;
    /// Runs the switch script for `adapters`; the outcome, with the last
    /// error set on a failure. On a failure whose script never ran (or a
    /// declined prompt) `nothingChanged` is set.
    QCoro::Task<DnsSwitchOutcome> _switch(QList<WindowsDnsScripts::AdapterSettings> adapters,
                                          bool* nothingChanged);

    SavedDnsConfiguration& m_saved;
    ProcessRunner& m_runner;
    ElevatedRunner& m_elevatedRunner;
    QString m_program;
    std::chrono::milliseconds m_consentLimit;
    std::optional<QString> m_lastError;
    std::optional<bool> m_elevated;
    AdapterListing m_listing;
    /// While switched: the forwarder's address and whether ::1 is set too.
    std::optional<std::pair<QString, bool>> m_target;
    /// The adapter listing as the latest switch or follow saw it.
    QStringList m_listed;
    QStringList m_networkServers;
};

} // namespace pelmora
