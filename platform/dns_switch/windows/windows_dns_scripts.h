#pragma once

#include <QString>
#include <QStringList>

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

/// The server list for pointAt: ('{address}') or ('{address}','::1').
QString serverList(const QString& address, bool addIPv6);

/// Points every adapter whose status is Up at `serverList`, flushes the DNS
/// client cache; exits 0, or writes the error and exits 1 at the first one.
QString pointAt(const QString& serverList);

/// One restore line (with its line feed) giving interface `index` the
/// `servers`, each single-quoted with inner single quotes doubled.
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

/// The non-elevated wrapper that starts an elevated, hidden PowerShell for
/// `encodedScript` through the consent prompt and passes on its exit code;
/// a declined prompt writes "declined" to standard error and exits 1223.
QString consentWrapper(const QString& encodedScript);

} // namespace pelmora::WindowsDnsScripts
