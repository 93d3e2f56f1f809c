/*
 * Builds PowerShell script text for reading and changing the DNS servers of Windows network
 * adapters; nothing here runs a script. The read scripts print either 'yes'/'no' or compressed
 * JSON for the caller to parse. pointAt and restoreAdapters share Restore-Adapter, which reports
 * into a $failures list that each of them creates first. pointAt's script records every adapter it
 * touches in $changed and undoes those on the first error. The single-line helpers, encodeCommand
 * and deadlineGuard yield pieces a caller can join into its own script or pass as PowerShell's
 * base64 UTF-16LE encoded command.
 */
#include "platform/dns_switch/windows/windows_dns_scripts.h"

#include "platform/process/powershell.h"

#include <QByteArray>

namespace pelmora::WindowsDnsScripts {
namespace {

using PowerShell::singleQuoted;

// Joins script lines with a line feed and nothing after the last line.
QString lines(std::initializer_list<QLatin1StringView> parts) {
    // Example: parts "a" and "b" give "a\nb"; the scripts below end with a whitespace-only part,
    // so their text ends in a line feed followed by spaces.
    QString text;
    bool first = true;
    for (QLatin1StringView part : parts) {
        if (!first)
            text += QLatin1Char('\n');
        text += part;
        first = false;
    }
    return text;
}

} // namespace

// Prints 'yes' only when the current Windows identity is in the built-in Administrators role, and
// 'no' otherwise.
QString isElevated() {
    return lines({
        QLatin1StringView("      $id = [Security.Principal.WindowsIdentity]::GetCurrent()"),
        QLatin1StringView("      $me = New-Object Security.Principal.WindowsPrincipal($id)"),
        QLatin1StringView("      if ($me.IsInRole([Security.Principal.WindowsBuiltInRole]::"
                          "Administrator)) { 'yes' } else { 'no' }"),
        QLatin1StringView("      "),
    });
}

// Reports every interface and family whose alias does not match 'Loopback', with its current
// server list, as single-line JSON.
QString currentConfiguration() {
    return lines({
        QLatin1StringView("      Get-DnsClientServerAddress -AddressFamily IPv4,IPv6 |"),
        QLatin1StringView("        Where-Object { $_.InterfaceAlias -notmatch 'Loopback' } |"),
        QLatin1StringView("        Select-Object InterfaceIndex, AddressFamily, ServerAddresses |"),
        QLatin1StringView("        ConvertTo-Json -Compress -Depth 4"),
        QLatin1StringView("      "),
    });
}

// One object per adapter whose status is Up. A family counts as usable when the adapter has an IP
// interface for it and its protocol binding is not disabled; a missing binding does not count
// against it. The registry NameServer text sits beside the servers in effect, so both can be
// compared.
QString adapterSettings() {
    return lines({
        QLatin1StringView("      Get-NetAdapter | Where-Object { $_.Status -eq 'Up' } | "
                          "ForEach-Object {"),
        QLatin1StringView("        $guid = [string]$_.InterfaceGuid"),
        QLatin1StringView("        $v4 = $_ | Get-NetAdapterBinding -ComponentID ms_tcpip "
                          "-ErrorAction SilentlyContinue"),
        QLatin1StringView("        $v6 = $_ | Get-NetAdapterBinding -ComponentID ms_tcpip6 "
                          "-ErrorAction SilentlyContinue"),
        QLatin1StringView("        $ip4 = Get-NetIPInterface -InterfaceIndex $_.ifIndex "
                          "-AddressFamily IPv4 -ErrorAction SilentlyContinue"),
        QLatin1StringView("        $ip6 = Get-NetIPInterface -InterfaceIndex $_.ifIndex "
                          "-AddressFamily IPv6 -ErrorAction SilentlyContinue"),
        QLatin1StringView("        $r4 = Get-ItemProperty -Path "
                          "('HKLM:\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\"
                          "Interfaces\\' + $guid) -ErrorAction SilentlyContinue"),
        QLatin1StringView("        $r6 = Get-ItemProperty -Path "
                          "('HKLM:\\SYSTEM\\CurrentControlSet\\Services\\Tcpip6\\Parameters\\"
                          "Interfaces\\' + $guid) -ErrorAction SilentlyContinue"),
        QLatin1StringView("        $s4 = Get-DnsClientServerAddress -InterfaceIndex $_.ifIndex "
                          "-AddressFamily IPv4 -ErrorAction SilentlyContinue"),
        QLatin1StringView("        $s6 = Get-DnsClientServerAddress -InterfaceIndex $_.ifIndex "
                          "-AddressFamily IPv6 -ErrorAction SilentlyContinue"),
        QLatin1StringView("        [pscustomobject]@{"),
        QLatin1StringView("          InterfaceIndex = $_.ifIndex"),
        QLatin1StringView("          InterfaceGuid = $guid"),
        QLatin1StringView("          IPv4 = ([bool]$ip4) -and -not ($v4 -and -not $v4.Enabled)"),
        QLatin1StringView("          IPv6 = ([bool]$ip6) -and -not ($v6 -and -not $v6.Enabled)"),
        QLatin1StringView("          NameServer4 = [string]$r4.NameServer"),
        QLatin1StringView("          NameServer6 = [string]$r6.NameServer"),
        QLatin1StringView("          Servers4 = @($s4.ServerAddresses)"),
        QLatin1StringView("          Servers6 = @($s6.ServerAddresses)"),
        QLatin1StringView("        }"),
        QLatin1StringView("      } | ConvertTo-Json -Compress -Depth 4"),
        QLatin1StringView("      "),
    });
}

namespace {

// @('a','b') or @() for a validated server list.
QString listLiteral(const QStringList& servers) {
    QStringList quoted;
    for (const QString& server : servers)
        quoted.append(singleQuoted(server));
    // Every server goes through singleQuoted before being embedded; an empty list gives "@()".
    return QStringLiteral("@(") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The arguments both scripts pass for one adapter: reset first when any
// family it keeps is automatic (a reset takes both families back to
// automatic together), then the static lists.
QString adapterArguments(const AdapterSettings& adapter) {
    // A family that is present but empty means automatic; an absent family is not kept. Example:
    // ipv4 = {} and ipv6 absent give reset true, so the output is "-Guid '<guid>' -Reset $true
    // -IPv4 @() -IPv6 @()".
    const bool reset =
        (adapter.ipv4 && adapter.ipv4->isEmpty()) || (adapter.ipv6 && adapter.ipv6->isEmpty());
    return QStringLiteral("-Guid %1 -Reset %2 -IPv4 %3 -IPv6 %4")
        .arg(singleQuoted(adapter.guid), reset ? QStringLiteral("$true") : QStringLiteral("$false"),
             listLiteral(adapter.ipv4.value_or(QStringList())),
             listLiteral(adapter.ipv6.value_or(QStringList())));
}

// Puts one adapter back; a failure is collected, never thrown, so every
// other adapter is still put back.
QString restoreFunction() {
    // The adapter is found by GUID, hidden ones included, and a vanished adapter is skipped
    // without error. The reset runs before the static lists so that they override it. $failures is
    // not declared here; each calling script creates it first.
    return lines({
        QLatin1StringView("      function Restore-Adapter([string]$Guid, [bool]$Reset, "
                          "[string[]]$IPv4, [string[]]$IPv6) {"),
        QLatin1StringView("        try {"),
        QLatin1StringView("          $adapter = Get-NetAdapter -IncludeHidden | Where-Object { "
                          "$_.InterfaceGuid -eq $Guid } | Select-Object -First 1"),
        QLatin1StringView("          if (-not $adapter) { return }"),
        QLatin1StringView("          if ($Reset) { Set-DnsClientServerAddress -InterfaceIndex "
                          "$adapter.ifIndex -ResetServerAddresses }"),
        QLatin1StringView("          if ($IPv4) { Set-DnsClientServerAddress -InterfaceIndex "
                          "$adapter.ifIndex -ServerAddresses $IPv4 }"),
        QLatin1StringView("          if ($IPv6) { Set-DnsClientServerAddress -InterfaceIndex "
                          "$adapter.ifIndex -ServerAddresses $IPv6 }"),
        QLatin1StringView("        } catch {"),
        QLatin1StringView("          [void]$failures.Add($Guid + ': ' + $_.Exception.Message)"),
        QLatin1StringView("        }"),
        QLatin1StringView("      }"),
    });
}

} // namespace

// With $ErrorActionPreference set to Stop, a cmdlet error is thrown into the catch below instead
// of only being printed.
QString pointAt(const QString& address, bool addIPv6, const QList<AdapterSettings>& adapters) {
    // Switch-Adapter refuses an index that now belongs to another GUID. An adapter with no family
    // to set is neither changed nor recorded. Its saved settings go into $changed before the first
    // Set call, so an error partway through one adapter still rolls that adapter back. IPv4 gets
    // the forwarder; IPv6 gets ::1, and only when addIPv6 is true.
    QString text =
        lines({
            QLatin1StringView("      $ErrorActionPreference = 'Stop'"),
        }) +
        QStringLiteral("\n      $forwarder = %1\n      $addIPv6 = %2\n")
            .arg(singleQuoted(address),
                 addIPv6 ? QStringLiteral("$true") : QStringLiteral("$false")) +
        lines({
            QLatin1StringView("      $changed = New-Object System.Collections.ArrayList"),
            QLatin1StringView("      $failures = New-Object System.Collections.ArrayList"),
        }) +
        QLatin1Char('\n') + restoreFunction() + QLatin1Char('\n') +
        lines({
            QLatin1StringView("      function Test-Binding($Adapter, [string]$Component, "
                              "[string]$Family) {"),
            QLatin1StringView("        $binding = $Adapter | Get-NetAdapterBinding -ComponentID "
                              "$Component -ErrorAction SilentlyContinue"),
            QLatin1StringView("        if ($binding -and -not $binding.Enabled) { return $false }"),
            QLatin1StringView("        return [bool](Get-NetIPInterface -InterfaceIndex "
                              "$Adapter.ifIndex -AddressFamily $Family -ErrorAction "
                              "SilentlyContinue)"),
            QLatin1StringView("      }"),
            QLatin1StringView("      function Switch-Adapter([uint32]$Index, [string]$Guid, "
                              "[bool]$Reset, [string[]]$IPv4, [string[]]$IPv6) {"),
            QLatin1StringView("        $adapter = Get-NetAdapter -InterfaceIndex $Index"),
            QLatin1StringView("        if ($adapter.InterfaceGuid -ne $Guid) { throw \"interface "
                              "$Index is no longer adapter $Guid\" }"),
            QLatin1StringView("        $setIPv4 = Test-Binding $adapter 'ms_tcpip' 'IPv4'"),
            QLatin1StringView("        $setIPv6 = $addIPv6 -and (Test-Binding $adapter "
                              "'ms_tcpip6' 'IPv6')"),
            QLatin1StringView("        if (-not ($setIPv4 -or $setIPv6)) { return }"),
            QLatin1StringView("        [void]$changed.Add(@{ Guid = $Guid; Reset = $Reset; IPv4 = "
                              "$IPv4; IPv6 = $IPv6 })"),
            QLatin1StringView("        if ($setIPv4) { Set-DnsClientServerAddress -InterfaceIndex "
                              "$Index -ServerAddresses @($forwarder) }"),
            QLatin1StringView("        if ($setIPv6) { Set-DnsClientServerAddress -InterfaceIndex "
                              "$Index -ServerAddresses @('::1') }"),
            QLatin1StringView("      }"),
            QLatin1StringView("      try {"),
        }) +
        QLatin1Char('\n');
    // Each adapter becomes one call inside the try, in list order, so the first throw skips every
    // adapter after it.
    for (const AdapterSettings& adapter : adapters)
        text += QStringLiteral("        Switch-Adapter -Index %1 %2\n")
                    .arg(adapter.index)
                    .arg(adapterArguments(adapter));
    // On failure, each recorded hashtable is splatted into Restore-Adapter (its keys match the
    // parameter names), then the reason and any rollback failures go to standard error and the
    // exit code is 1. A failed cache clear does not turn success into failure.
    text += lines({
        QLatin1StringView("      } catch {"),
        QLatin1StringView("        $reason = $_.Exception.Message"),
        QLatin1StringView("        foreach ($entry in $changed) { Restore-Adapter @entry }"),
        QLatin1StringView("        [Console]::Error.WriteLine($reason)"),
        QLatin1StringView("        foreach ($failure in $failures) { "
                          "[Console]::Error.WriteLine('not put back: ' + $failure) }"),
        QLatin1StringView("        exit 1"),
        QLatin1StringView("      }"),
        QLatin1StringView("      try { Clear-DnsClientCache } catch { }"),
        QLatin1StringView("      exit 0"),
        QLatin1StringView("      "),
    });
    return text;
}

// Has no outer try: each Restore-Adapter catches its own error, so every adapter is attempted, and
// the exit code is 1 when any of them failed.
QString restoreAdapters(const QList<AdapterSettings>& adapters) {
    QString text = lines({
                       QLatin1StringView("      $ErrorActionPreference = 'Stop'"),
                       QLatin1StringView("      $failures = New-Object "
                                         "System.Collections.ArrayList"),
                   }) +
                   QLatin1Char('\n') + restoreFunction() + QLatin1Char('\n');
    for (const AdapterSettings& adapter : adapters)
        text += QStringLiteral("      Restore-Adapter %1\n").arg(adapterArguments(adapter));
    text += lines({
        QLatin1StringView("      try { Clear-DnsClientCache } catch { }"),
        QLatin1StringView("      foreach ($failure in $failures) { "
                          "[Console]::Error.WriteLine('not put back: ' + $failure) }"),
        QLatin1StringView("      if ($failures.Count -gt 0) { exit 1 }"),
        QLatin1StringView("      exit 0"),
        QLatin1StringView("      "),
    });
    return text;
}

QString restoreServersLine(quint32 index, const QStringList& servers) {
    QStringList quoted;
    quoted.reserve(servers.size());
    for (const QString& server : servers)
        quoted.append(singleQuoted(server));
    return QStringLiteral("Set-DnsClientServerAddress -InterfaceIndex %1 -ServerAddresses (%2) "
                          "-ErrorAction SilentlyContinue\n")
        .arg(index)
        .arg(quoted.join(QLatin1Char(',')));
}

// Returns that interface's servers to automatic, with errors silenced in the same way.
QString restoreResetLine(quint32 index) {
    return QStringLiteral("Set-DnsClientServerAddress -InterfaceIndex %1 -ResetServerAddresses "
                          "-ErrorAction SilentlyContinue\n")
        .arg(index);
}

// Not tied to any saved index: every adapter whose status is Up is reset to automatic servers.
QString restoreFallbackLine() {
    return QStringLiteral("Get-NetAdapter | Where-Object { $_.Status -eq 'Up' } | "
                          "Set-DnsClientServerAddress -ResetServerAddresses -ErrorAction "
                          "SilentlyContinue\n");
}

QString clearCacheLine() {
    return QStringLiteral("Clear-DnsClientCache\n");
}

// Writes each UTF-16 code unit low byte first, so 'A' (0x0041) becomes bytes 41 00; a character
// outside the BMP is already two surrogate units in QString and is written as both.
QString encodeCommand(const QString& script) {
    QByteArray utf16le;
    utf16le.reserve(script.size() * 2);
    for (QChar unit : script) {
        const char16_t code = unit.unicode();
        utf16le.append(char(code & 0xff));
        utf16le.append(char(code >> 8));
    }
    // Base64 of these bytes is the form PowerShell accepts as an encoded command.
    return QString::fromLatin1(utf16le.toBase64(QByteArray::Base64Encoding));
}

// Emits a guard line that exits with deadlinePassedExitCode once the current UTC time is past
// `deadline`, so a script started late does nothing.
QString deadlineGuard(const QDateTime& deadline) {
    // .NET counts ticks from 0001-01-01; the Unix epoch is this many after it.
    constexpr qint64 kUnixEpochTicks = 621355968000000000LL;
    constexpr qint64 kTicksPerMillisecond = 10000;
    // A tick is 100 ns, so milliseconds are scaled by 10000. Example: a deadline 1000 ms after the
    // Unix epoch gives 621355968010000000. toMSecsSinceEpoch counts in UTC, which matches the
    // UtcNow it is compared with.
    const qint64 ticks = deadline.toMSecsSinceEpoch() * kTicksPerMillisecond + kUnixEpochTicks;
    return QStringLiteral("if ([DateTime]::UtcNow.Ticks -gt %1) { exit %2 }\n")
        .arg(ticks)
        .arg(deadlinePassedExitCode);
}

} // namespace pelmora::WindowsDnsScripts
