#include "platform/dns_switch/windows/windows_dns_scripts.h"

#include <QByteArray>

namespace pelmora::WindowsDnsScripts {
namespace {

// Joins script lines with a line feed and nothing after the last line.
QString lines(std::initializer_list<QLatin1StringView> parts) {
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

// `text` as a PowerShell single-quoted string.
QString singleQuoted(const QString& text) {
    QString inner = text;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

} // namespace

QString isElevated() {
    return lines({
        QLatin1StringView("      $id = [Security.Principal.WindowsIdentity]::GetCurrent()"),
        QLatin1StringView("      $me = New-Object Security.Principal.WindowsPrincipal($id)"),
        QLatin1StringView("      if ($me.IsInRole([Security.Principal.WindowsBuiltInRole]::"
                          "Administrator)) { 'yes' } else { 'no' }"),
        QLatin1StringView("      "),
    });
}

QString currentConfiguration() {
    return lines({
        QLatin1StringView("      Get-DnsClientServerAddress -AddressFamily IPv4,IPv6 |"),
        QLatin1StringView("        Where-Object { $_.InterfaceAlias -notmatch 'Loopback' } |"),
        QLatin1StringView("        Select-Object InterfaceIndex, AddressFamily, ServerAddresses |"),
        QLatin1StringView("        ConvertTo-Json -Compress -Depth 4"),
        QLatin1StringView("      "),
    });
}

QString serverList(const QString& address, bool addIPv6) {
    return addIPv6 ? QStringLiteral("('%1','::1')").arg(address)
                   : QStringLiteral("('%1')").arg(address);
}

QString pointAt(const QString& serverList) {
    const QString setLine =
        QStringLiteral("          Set-DnsClientServerAddress -InterfaceIndex $_.ifIndex "
                       "-ServerAddresses ") +
        serverList;
    return lines({
               QLatin1StringView("      $ErrorActionPreference = 'Stop'"),
               QLatin1StringView("      try {"),
               QLatin1StringView("        Get-NetAdapter | Where-Object { $_.Status -eq 'Up' } | "
                                 "ForEach-Object {"),
           }) +
           QLatin1Char('\n') + setLine + QLatin1Char('\n') +
           lines({
               QLatin1StringView("        }"),
               QLatin1StringView("        Clear-DnsClientCache"),
               QLatin1StringView("        exit 0"),
               QLatin1StringView("      } catch {"),
               QLatin1StringView("        [Console]::Error.WriteLine($_.Exception.Message)"),
               QLatin1StringView("        exit 1"),
               QLatin1StringView("      }"),
               QLatin1StringView("      "),
           });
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

QString restoreResetLine(quint32 index) {
    return QStringLiteral("Set-DnsClientServerAddress -InterfaceIndex %1 -ResetServerAddresses "
                          "-ErrorAction SilentlyContinue\n")
        .arg(index);
}

QString restoreFallbackLine() {
    return QStringLiteral("Get-NetAdapter | Where-Object { $_.Status -eq 'Up' } | "
                          "Set-DnsClientServerAddress -ResetServerAddresses -ErrorAction "
                          "SilentlyContinue\n");
}

QString clearCacheLine() {
    return QStringLiteral("Clear-DnsClientCache\n");
}

QString encodeCommand(const QString& script) {
    QByteArray utf16le;
    utf16le.reserve(script.size() * 2);
    for (QChar unit : script) {
        const char16_t code = unit.unicode();
        utf16le.append(char(code & 0xff));
        utf16le.append(char(code >> 8));
    }
    return QString::fromLatin1(utf16le.toBase64(QByteArray::Base64Encoding));
}

QString consentWrapper(const QString& encodedScript) {
    return QStringLiteral("try { $p = Start-Process powershell -Verb RunAs -WindowStyle Hidden "
                          "-Wait -PassThru -ArgumentList "
                          "'-NoProfile','-NonInteractive','-EncodedCommand','%1'; exit "
                          "$p.ExitCode } catch { [Console]::Error.WriteLine('declined'); exit "
                          "1223 }")
        .arg(encodedScript);
}

} // namespace pelmora::WindowsDnsScripts
