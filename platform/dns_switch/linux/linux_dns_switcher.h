#pragma once

#include "platform/dns_switch/dns_switcher.h"
#include "platform/dns_switch/saved_dns_configuration.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace pelmora {

/// Points the system resolver file at the local forwarder and puts the
/// previous file back.
///
/// Before the file changes, its previous state is saved durably in the
/// injected SavedDnsConfiguration; as long as something is saved there the
/// machine counts as dirty and restoreIfDirty puts the previous state back
/// (crash recovery). The saved state is a JSON object:
///
///     {"path": <absolute resolver path>, "kind": "file" | "symlink",
///      "content": <base64 of the bytes>   (file),
///      "target":  <link target as read>   (symlink),
///      "mode":    <permission bits>}
///
/// Every write replaces the resolver path atomically: the new entry is made
/// beside it as ".<name>.pelmora-XXXXXX" (a regular file written and synced,
/// or a symbolic link) and renamed over the path. A symbolic link at the path
/// (systemd-resolved's stub, for example) is therefore replaced by a regular
/// file, never written through, and restore brings back the link with its
/// exact target. No other path is ever written.
class LinuxDnsSwitcher final : public DnsSwitcher {
public:
    static QString defaultResolverPath() { return QStringLiteral("/etc/resolv.conf"); }

    explicit LinuxDnsSwitcher(SavedDnsConfiguration& saved,
                              QString resolverPath = defaultResolverPath());

    /// noAdapters when the resolver file cannot be read (nothing saved or
    /// changed); notElevated when the system refuses the write for lack of
    /// rights; failed on any other failure; ok once the file names `address`.
    /// Only ok leaves the saved state behind.
    QCoro::Task<DnsSwitchOutcome> pointAt(QString address, bool addIPv6) override;
    /// Puts the saved state back and forgets it. When putting it back fails
    /// the state stays saved (the failure is logged and kept as the last
    /// error) for the next attempt; saved data that is not exactly what
    /// pointAt writes is never acted on, and is dropped.
    QCoro::Task<DnsRestoreOutcome> restore() override;
    QCoro::Task<void> restoreIfDirty() override;
    /// When the resolver file no longer names the forwarder (the network
    /// manager wrote it again for a network that came up), its new content
    /// becomes the saved state, since that is what the network now gives,
    /// and the file is pointed at the forwarder again, as pointAt does.
    QCoro::Task<DnsFollowOutcome> follow() override;
    QStringList networkServers() const override { return m_networkServers; }
    std::optional<QString> lastError() const override { return m_lastError; }

    /// The addresses of the "nameserver" lines of resolver file `content`,
    /// in order; other lines and malformed addresses are left out.
    static QStringList serversIn(const QByteArray& content);
    /// Whether resolver file `content` names `address` as a server.
    static bool namesServer(const QByteArray& content, const QString& address);
    /// The bytes at resolver path `path`, through a symbolic link too (the
    /// first 64 KiB); empty when they cannot be read.
    static QByteArray readResolverFile(const QString& path);

private:
    DnsSwitchOutcome fail(DnsSwitchOutcome outcome, QString error);
    /// Removes the saved state, on disk at once.
    void forget();

    SavedDnsConfiguration& m_saved;
    QString m_path;
    /// What the file points at while switched: the address and whether
    /// ::1 is named too.
    std::optional<std::pair<QString, bool>> m_target;
    QStringList m_networkServers;
    std::optional<QString> m_lastError;
};

} // namespace pelmora
