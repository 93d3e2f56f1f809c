#include "platform/dns_switch/linux/linux_dns_switcher.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

Q_LOGGING_CATEGORY(lcLinuxDns, "pelmora.linuxdns")

namespace pelmora {
namespace {

constexpr QLatin1StringView kPath{"path"};
constexpr QLatin1StringView kKind{"kind"};
constexpr QLatin1StringView kContent{"content"};
constexpr QLatin1StringView kTarget{"target"};
constexpr QLatin1StringView kMode{"mode"};
constexpr QLatin1StringView kKindFile{"file"};
constexpr QLatin1StringView kKindSymlink{"symlink"};
// The first line of the file while it points at the forwarder.
constexpr char kManagedLine[] = "# Managed by Pelmora DNS while it is connected; the previous file "
                                "comes back when it disconnects.\n";

/// The state of the resolver path: a regular file with its bytes and
/// permission bits, or a symbolic link with its target exactly as stored.
struct Snapshot {
    bool symlink = false;
    QByteArray content; ///< file
    QByteArray target;  ///< symlink
    int mode = 0644;    ///< file; 0..0777
};

/// A failed system call: its errno and a sentence saying what failed.
struct SysError {
    int code = 0;
    QString text;
};

QString errnoText(int code) {
    return qt_error_string(code);
}

SysError sysError(const QString& what) {
    const int code = errno;
    return {code, QStringLiteral("%1: %2").arg(what, errnoText(code))};
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

/// Reads what is at `path` without following a symbolic link there.
std::variant<Snapshot, QString> readSnapshot(const QString& path) {
    const QByteArray p = encoded(path);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0)
        return QStringLiteral("cannot read %1: %2").arg(path, errnoText(errno));
    Snapshot snap;
    if (S_ISLNK(st.st_mode)) {
        snap.symlink = true;
        QByteArray buffer(qMax<qsizetype>(st.st_size, 255) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(p.constData(), buffer.data(), size_t(buffer.size()));
            if (n < 0)
                return QStringLiteral("cannot read the link %1: %2").arg(path, errnoText(errno));
            if (n < buffer.size()) {
                snap.target = buffer.left(n);
                break;
            }
            buffer.resize(buffer.size() * 2); // the link grew between lstat and readlink
        }
        return snap;
    }
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 is neither a regular file nor a symbolic link").arg(path);
    const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return QStringLiteral("cannot read %1: %2").arg(path, errnoText(errno));
    QByteArray bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return QStringLiteral("cannot read %1: %2").arg(path, errnoText(code));
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    snap.content = bytes;
    snap.mode = int(st.st_mode & 0777);
    return snap;
}

/// Flushes the folder's entry list, so that a rename survives a power loss.
/// Best effort: some file systems refuse fsync on a folder.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// The temporary name beside `path`, before the random suffix.
QByteArray temporaryStem(const QString& path) {
    const QFileInfo info(path);
    return encoded(info.absolutePath()) + "/." + encoded(info.fileName()) + ".pelmora-";
}

/// Writes all of `bytes` to `fd`; `what` describes a failure.
std::optional<SysError> writeAll(int fd, const QByteArray& bytes, const QString& what) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return sysError(what);
        written += n;
    }
    return std::nullopt;
}

/// Writes `bytes` over the file at `path` itself (never through a link).
/// Not atomic: only for a file that cannot be replaced because it is a
/// mount point.
std::optional<SysError> rewriteInPlace(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return sysError(QStringLiteral("cannot rewrite %1").arg(path));
    std::optional<SysError> error =
        writeAll(fd, bytes, QStringLiteral("cannot rewrite %1").arg(path));
    if (!error && ::fsync(fd) != 0)
        error = sysError(QStringLiteral("cannot sync %1").arg(path));
    if (::close(fd) != 0 && !error)
        error = sysError(QStringLiteral("cannot close %1").arg(path));
    return error;
}

/// Replaces `path` atomically by a regular file holding `bytes` with the
/// permission bits `mode`. Whatever was at `path` (a file or a link) is
/// replaced, not written through; on failure `path` is unchanged and the
/// temporary file is gone.
std::optional<SysError> replaceWithFile(const QString& path, const QByteArray& bytes, int mode) {
    QByteArray temp = temporaryStem(path) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return sysError(QStringLiteral("cannot create a file beside %1").arg(path));
    std::optional<SysError> error =
        writeAll(fd, bytes, QStringLiteral("cannot write beside %1").arg(path));
    // mkostemp creates the file with mode 0600; fchmod sets the exact bits,
    // unaffected by the umask.
    if (!error && ::fchmod(fd, mode_t(mode)) != 0)
        error = sysError(QStringLiteral("cannot set the permissions beside %1").arg(path));
    if (!error && ::fsync(fd) != 0)
        error = sysError(QStringLiteral("cannot sync the file beside %1").arg(path));
    if (::close(fd) != 0 && !error)
        error = sysError(QStringLiteral("cannot close the file beside %1").arg(path));
    if (!error && ::rename(temp.constData(), encoded(path).constData()) != 0) {
        if (errno == EBUSY) {
            // `path` is a mount point (a bind-mounted resolver file, as in
            // containers and network namespaces): it cannot be replaced,
            // only rewritten where it is.
            ::unlink(temp.constData());
            return rewriteInPlace(path, bytes);
        }
        error = sysError(QStringLiteral("cannot replace %1").arg(path));
    }
    if (error) {
        ::unlink(temp.constData());
        return error;
    }
    syncFolder(encoded(QFileInfo(path).absolutePath()));
    return std::nullopt;
}

/// Replaces `path` atomically by a symbolic link to `target`.
std::optional<SysError> replaceWithSymlink(const QString& path, const QByteArray& target) {
    const QByteArray stem = temporaryStem(path);
    QByteArray temp;
    // symlink() has no mkstemp counterpart: try random names until one is free.
    for (int attempt = 0;; ++attempt) {
        temp = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        if (::symlink(target.constData(), temp.constData()) == 0)
            break;
        if (errno != EEXIST || attempt == 16)
            return sysError(QStringLiteral("cannot create a link beside %1").arg(path));
    }
    if (::rename(temp.constData(), encoded(path).constData()) != 0) {
        const SysError error = sysError(QStringLiteral("cannot replace %1").arg(path));
        ::unlink(temp.constData());
        return error;
    }
    syncFolder(encoded(QFileInfo(path).absolutePath()));
    return std::nullopt;
}

QString toJson(const QString& path, const Snapshot& snap) {
    QJsonObject o{{kPath, path}, {kMode, snap.mode}};
    if (snap.symlink) {
        o.insert(kKind, kKindSymlink);
        o.insert(kTarget, QFile::decodeName(snap.target));
    } else {
        o.insert(kKind, kKindFile);
        o.insert(kContent, QString::fromLatin1(snap.content.toBase64()));
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

/// Reads saved state strictly: every field must be present with its type,
/// and the path must be `ownPath`. Gives the reason otherwise.
std::variant<Snapshot, QString> fromJson(const QString& text, const QString& ownPath) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON (%1)").arg(err.errorString());
    if (!doc.isObject())
        return QStringLiteral("not a JSON object");
    const QJsonObject o = doc.object();
    const QJsonValue path = o.value(kPath);
    if (!path.isString())
        return QStringLiteral("no path");
    if (path.toString() != ownPath)
        return QStringLiteral("saved for another path (%1)").arg(path.toString());
    const QJsonValue mode = o.value(kMode);
    if (!mode.isDouble() || std::trunc(mode.toDouble()) != mode.toDouble() || mode.toDouble() < 0 ||
        mode.toDouble() > 0777)
        return QStringLiteral("no valid mode");
    Snapshot snap;
    snap.mode = mode.toInt();
    const QString kind = o.value(kKind).toString();
    if (kind == kKindFile) {
        const QJsonValue content = o.value(kContent);
        if (!content.isString())
            return QStringLiteral("no content");
        auto decoded = QByteArray::fromBase64Encoding(content.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return QStringLiteral("content is not base64");
        snap.content = *decoded;
        return snap;
    }
    if (kind == kKindSymlink) {
        const QJsonValue target = o.value(kTarget);
        if (!target.isString() || target.toString().isEmpty() ||
            target.toString().contains(QChar(0)))
            return QStringLiteral("no link target");
        snap.symlink = true;
        snap.target = QFile::encodeName(target.toString());
        return snap;
    }
    return QStringLiteral("unknown kind");
}

bool isPlainAddress(const QString& address) {
    if (address.isEmpty())
        return false;
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'#' || c == u';')
            return false;
    }
    return true;
}

} // namespace

QStringList LinuxDnsSwitcher::serversIn(const QByteArray& content) {
    QStringList servers;
    for (const QByteArray& line : content.split('\n')) {
        const QByteArrayList words = line.simplified().split(' ');
        if (words.size() < 2 || words[0] != "nameserver")
            continue;
        const QHostAddress address(QString::fromLatin1(words[1]));
        if (!address.isNull())
            servers.append(address.toString());
    }
    return servers;
}

QByteArray LinuxDnsSwitcher::readResolverFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

bool LinuxDnsSwitcher::namesServer(const QByteArray& content, const QString& address) {
    const QByteArray wanted = address.toUtf8();
    for (const QByteArray& line : content.split('\n')) {
        const QByteArrayList words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == "nameserver" && words[1] == wanted)
            return true;
    }
    return false;
}

LinuxDnsSwitcher::LinuxDnsSwitcher(SavedDnsConfiguration& saved, QString resolverPath)
    : m_saved(saved)
    , m_path(QDir::cleanPath(QFileInfo(resolverPath).absoluteFilePath())) {}

DnsSwitchOutcome LinuxDnsSwitcher::fail(DnsSwitchOutcome outcome, QString error) {
    m_lastError = std::move(error);
    return outcome;
}

QCoro::Task<DnsSwitchOutcome> LinuxDnsSwitcher::pointAt(QString address, bool addIPv6) {
    m_lastError.reset();
    if (!isPlainAddress(address))
        co_return fail(DnsSwitchOutcome::failed,
                       QStringLiteral("\"%1\" is not a server address").arg(address));

    auto current = readSnapshot(m_path);
    if (auto* reason = std::get_if<QString>(&current)) {
        qCWarning(lcLinuxDns, "linux dns: could not read current configuration: %s",
                  qUtf8Printable(*reason));
        co_return fail(DnsSwitchOutcome::noAdapters, *reason);
    }
    const Snapshot& before = std::get<Snapshot>(current);
    if (!before.symlink && before.content.startsWith(kManagedLine) &&
        namesServer(before.content, address) && m_saved.read()) {
        // Already ours, with the user's file saved: saving this one over
        // it would lose theirs.
        m_target = {address, addIPv6};
        co_return DnsSwitchOutcome::ok;
    }
    // A link's target is read once more: the network's servers are there.
    const QStringList servers =
        serversIn(before.symlink ? readResolverFile(m_path) : before.content);

    // The previous state reaches the disk before the resolver file changes,
    // so a crash at any later point leaves something to restore.
    if (const auto error = m_saved.save(toJson(m_path, std::get<Snapshot>(current)))) {
        forget();
        co_return fail(DnsSwitchOutcome::failed,
                       QStringLiteral("could not save the previous configuration: %1").arg(*error));
    }

    QByteArray content = kManagedLine;
    content += "nameserver " + address.toUtf8() + '\n';
    if (addIPv6)
        content += "nameserver ::1\n";
    if (const auto error = replaceWithFile(m_path, content, 0644)) {
        forget();
        qCWarning(lcLinuxDns, "linux dns: %s", qUtf8Printable(error->text));
        if (error->code == EACCES || error->code == EPERM)
            co_return fail(DnsSwitchOutcome::notElevated,
                           QStringLiteral("not allowed to change %1 (%2); this needs "
                                          "administrator (root) rights")
                               .arg(m_path, errnoText(error->code)));
        co_return fail(DnsSwitchOutcome::failed, error->text);
    }

    // Verify what is there now. A mismatch means another program replaced the
    // file in the meantime; its content is left alone, and with the key gone
    // nothing overwrites it later.
    auto after = readSnapshot(m_path);
    const auto* written = std::get_if<Snapshot>(&after);
    if (!written || written->symlink || !namesServer(written->content, address)) {
        forget();
        co_return fail(
            DnsSwitchOutcome::failed,
            QStringLiteral("%1 still does not name %2 after the change").arg(m_path, address));
    }
    qCInfo(lcLinuxDns, "linux dns: %s now points at %s", qUtf8Printable(m_path),
           qUtf8Printable(address));
    m_target = {address, addIPv6};
    m_networkServers = servers;
    co_return DnsSwitchOutcome::ok;
}

QCoro::Task<DnsFollowOutcome> LinuxDnsSwitcher::follow() {
    if (!m_target)
        co_return DnsFollowOutcome::unchanged;
    const auto [address, addIPv6] = *m_target;
    auto current = readSnapshot(m_path);
    if (const auto* snap = std::get_if<Snapshot>(&current);
        snap && !snap->symlink && namesServer(snap->content, address))
        co_return DnsFollowOutcome::unchanged;
    // Nothing saved: the switch was undone meanwhile; nothing to follow.
    if (!m_saved.read())
        co_return DnsFollowOutcome::unchanged;
    qCInfo(lcLinuxDns, "linux dns: %s was written again by another program; pointing it back",
           qUtf8Printable(m_path));
    // The file now holds what the network gives: it is what goes back at
    // the end, so it is saved in place of the earlier one.
    const DnsSwitchOutcome outcome = co_await pointAt(address, addIPv6);
    co_return followOutcomeOf(outcome);
}

QCoro::Task<DnsRestoreOutcome> LinuxDnsSwitcher::restore() {
    const std::optional<QString> text = m_saved.read();
    if (!text)
        co_return DnsRestoreOutcome::nothingSaved;
    m_lastError.reset();
    auto saved = fromJson(*text, m_path);
    if (auto* reason = std::get_if<QString>(&saved)) {
        // Saved data that is not exactly what pointAt writes is not ours to
        // act on: the preferences file is writable by the user while the
        // resolver file is the system's. Nothing is written, neither to the
        // path it names nor as a guessed configuration here; the resolver
        // file stays as it is until the system's network tools rewrite it.
        m_lastError = QStringLiteral("saved configuration unreadable: %1").arg(*reason);
        qCWarning(lcLinuxDns, "linux dns: saved configuration unreadable: %s; %s is left as it is",
                  qUtf8Printable(*reason), qUtf8Printable(m_path));
        // No attempt could ever act on it: dropped rather than retried.
        forget();
        co_return DnsRestoreOutcome::failed;
    }
    const Snapshot& previous = std::get<Snapshot>(saved);
    const auto error = previous.symlink ? replaceWithSymlink(m_path, previous.target)
                                        : replaceWithFile(m_path, previous.content, previous.mode);
    if (error) {
        // Kept: the next restore (at the latest restoreIfDirty at the
        // next start) tries again.
        m_lastError = error->text;
        qCWarning(lcLinuxDns, "linux dns: could not restore %s: %s", qUtf8Printable(m_path),
                  qUtf8Printable(error->text));
        co_return DnsRestoreOutcome::failed;
    }
    qCInfo(lcLinuxDns, "linux dns: %s restored", qUtf8Printable(m_path));
    forget();
    m_target.reset();
    m_networkServers.clear();
    co_return DnsRestoreOutcome::restored;
}

QCoro::Task<void> LinuxDnsSwitcher::restoreIfDirty() {
    if (!m_saved.read())
        co_return;
    qCInfo(lcLinuxDns, "linux dns: found a configuration left over from a previous run");
    co_await restore();
}

void LinuxDnsSwitcher::forget() {
    if (const auto error = m_saved.forget())
        qCWarning(lcLinuxDns, "linux dns: could not forget the saved configuration: %s",
                  qUtf8Printable(*error));
}

} // namespace pelmora
