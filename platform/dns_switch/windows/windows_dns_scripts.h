#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// The PowerShell texts the Windows DNS switcher runs, kept together so
/// they can be read and compared in one place. Each is sent exactly as
/// built here: tests compare them character for character, including
/// indentation and the spaces-only last line of the fixed scripts.
namespace pelmora::WindowsDnsScripts {

/// Prints "yes" when the calling PowerShell runs as administrator, else "no".
QString isElevated();

/// Prints the DNS servers of every adapter and address family, loopback
/// excluded, as compressed JSON.
QString currentConfiguration();

/// Prints, for every adapter whose status is Up, its interface index and
/// GUID, whether it has IPv4 and IPv6 (an IP interface of the family, and
/// no binding of it reported disabled: the binding may be unreadable
/// without elevation), and the static DNS servers
/// of each family as the registry holds them (empty: automatic), and the
/// servers in effect of each family (DHCP's included), as compressed JSON.
/// Runs without elevation.
QString adapterSettings();

/// What one adapter's DNS settings were before the switch, as restore and
/// the switch's own undo put them back. A family that is none is not
/// touched; an empty list is automatic DNS; otherwise static servers. All
/// texts were validated (canonical addresses, a canonical GUID) before
/// they get here.
struct AdapterSettings {
    quint32 index = 0;
    QString guid;
    std::optional<QStringList> ipv4;
    std::optional<QStringList> ipv6;
};

/// Points each of `adapters` at `address` (IPv4) and, when `addIPv6`, at
/// ::1 on the adapters that have IPv6 enabled; adapters without a TCP/IP
/// binding are skipped. All or nothing: when any change fails, the adapters
/// already changed are put back as `adapters` describes, the reason goes to
/// standard error and the script exits 1. Flushes the DNS client cache and
/// exits 0 when every change was made.
QString pointAt(const QString& address, bool addIPv6, const QList<AdapterSettings>& adapters);

/// Puts `adapters` back as described, each found by its GUID (an adapter
/// that is gone is skipped), flushes the DNS client cache; exits 0 when
/// every adapter was put back, else writes the reasons and exits 1.
QString restoreAdapters(const QList<AdapterSettings>& adapters);

/// For configurations saved by earlier versions (one entry per interface
/// index and family): one restore line (with its line feed) giving
/// interface `index` the `servers`, each single-quoted with inner single quotes doubled.
QString restoreServersLine(quint32 index, const QStringList& servers);

/// One restore line (with its line feed) handing interface `index` back
/// to the servers DHCP or the router provides.
QString restoreResetLine(quint32 index);

/// Used instead of the per-entry lines when the saved configuration cannot
/// be trusted: every active adapter back to automatic DNS.
QString restoreFallbackLine();

/// The line (with its line feed) that ends every restore script.
QString clearCacheLine();

/// `text` as PowerShell's -EncodedCommand expects it: UTF-16LE, then Base64.
QString encodeCommand(const QString& script);

/// The exit code of an elevated script started after its deadline.
/// Windows' ERROR_TIMEOUT; no script exits with it otherwise.
constexpr int deadlinePassedExitCode = 1460;

/// The line (with its line feed) that leads every script run through the
/// consent prompt: once `deadline` (UTC) has passed it exits
/// deadlinePassedExitCode before anything is changed. A prompt answered
/// after the program stopped waiting for it then changes nothing. Compares
/// .NET ticks (100 ns since 0001-01-01 UTC), which need no parsing of a
/// date and mean the same in every culture.
QString deadlineGuard(const QDateTime& deadline);

} // namespace pelmora::WindowsDnsScripts
