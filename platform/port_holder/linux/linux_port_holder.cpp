#include "platform/port_holder/linux/linux_port_holder.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <algorithm>
#include <dirent.h>
#include <unistd.h>
#include <variant>

namespace pelmora {
namespace {

constexpr quint32 kPort = 53;
constexpr QByteArrayView kListen{"0A"}; // TCP_LISTEN in the tables' "st" column

/// Appends, in table order, the inodes of the sockets in one table of
/// net/ that sit on port 53 (and listen, when `listenOnly`). A table that
/// does not exist counts as empty (a kernel without IPv6 has no tcp6);
/// one that exists but cannot be read is an error, as is a missing net/.
std::optional<QString> collectSockets(const QString& table, bool listenOnly,
                                      QList<quint64>& inodes) {
    QFile file(table);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(table, file.errorString());
    // "sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ..."
    const QByteArrayList lines = file.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayList fields = lines[i].simplified().split(' ');
        if (fields.size() < 10)
            continue;
        const QByteArray& local = fields[1];
        const qsizetype colon = local.lastIndexOf(':');
        bool ok = false;
        if (colon < 0 || local.mid(colon + 1).toUInt(&ok, 16) != kPort || !ok)
            continue;
        if (listenOnly && fields[3] != kListen)
            continue;
        const quint64 inode = fields[9].toULongLong(&ok);
        if (ok && inode != 0 && !inodes.contains(inode))
            inodes.append(inode);
    }
    return std::nullopt;
}

/// The socket inode a descriptor link names ("socket:[12345]"), or 0.
quint64 socketInode(const QByteArray& link) {
    if (!link.startsWith("socket:[") || !link.endsWith(']'))
        return 0;
    bool ok = false;
    const quint64 inode = link.mid(8, link.size() - 9).toULongLong(&ok);
    return ok ? inode : 0;
}

/// For each of `inodes`, the lowest process id holding a descriptor on it.
/// Stops early once the first inode has an owner, as nothing after it can
/// win. Processes that end meanwhile or whose descriptors are not readable
/// are passed over.
QHash<quint64, qint64> findOwners(const QString& procRoot, const QList<quint64>& inodes) {
    const QDir root(procRoot);
    QList<qint64> pids;
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && pid > 0)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());

    QHash<quint64, qint64> owners;
    for (const qint64 pid : pids) {
        const QByteArray fdDir = QFile::encodeName(root.filePath(QString::number(pid))) + "/fd";
        DIR* dir = ::opendir(fdDir.constData());
        if (!dir)
            continue;
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const QByteArray linkPath = fdDir + '/' + entry->d_name;
            char buffer[64];
            const ssize_t n = ::readlink(linkPath.constData(), buffer, sizeof buffer);
            if (n <= 0 || n == ssize_t(sizeof buffer))
                continue;
            const quint64 inode = socketInode(QByteArray(buffer, n));
            if (inode != 0 && inodes.contains(inode) && !owners.contains(inode))
                owners.insert(inode, pid);
        }
        ::closedir(dir);
        if (owners.contains(inodes.first()))
            break;
    }
    return owners;
}

std::variant<std::optional<PortHolder>, QString> lookUp(const QString& procRoot) {
    if (!QFileInfo(procRoot + QStringLiteral("/net")).isDir())
        return QStringLiteral("%1/net is not a folder").arg(procRoot);
    const QString net = procRoot + QStringLiteral("/net/");
    QList<quint64> inodes;
    // Listening TCP sockets first, in table order; then bound UDP sockets.
    for (const auto& [table, listenOnly] :
         {std::pair{"tcp", true}, {"tcp6", true}, {"udp", false}, {"udp6", false}}) {
        if (auto error = collectSockets(net + QLatin1StringView(table), listenOnly, inodes))
            return *error;
    }
    if (inodes.isEmpty())
        return std::optional<PortHolder>();

    // procRoot exists: its net/ folder was found above.
    const QHash<quint64, qint64> owners = findOwners(procRoot, inodes);
    const auto socket = std::find_if(inodes.cbegin(), inodes.cend(),
                                     [&](quint64 inode) { return owners.contains(inode); });
    if (socket == inodes.cend())
        return QStringLiteral("no visible process holds the socket on port 53 (inode %1)")
            .arg(inodes.first());

    const qint64 pid = owners.value(*socket);
    const QString commPath = QStringLiteral("%1/%2/comm").arg(procRoot).arg(pid);
    QFile comm(commPath);
    if (!comm.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(commPath, comm.errorString());
    const QString name = QString::fromUtf8(comm.readAll()).trimmed();
    if (name.isEmpty())
        return QStringLiteral("process %1 has no name").arg(pid);
    return std::optional<PortHolder>(PortHolder{name, pid});
}

} // namespace

QCoro::Task<std::optional<PortHolder>> LinuxPortHolder::forPort() {
    // A scan of the proc tables and descriptor links takes milliseconds; it
    // runs inline.
    auto result = lookUp(m_procRoot);
    if (auto* error = std::get_if<QString>(&result)) {
        logUnidentified(*error);
        co_return std::nullopt;
    }
    co_return std::get<std::optional<PortHolder>>(result);
}

} // namespace pelmora
