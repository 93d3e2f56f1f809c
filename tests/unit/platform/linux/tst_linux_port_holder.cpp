/*
 * Tests LinuxPortHolder's search for the process holding port 53 by building fake proc trees in a
 * temporary folder. FakeProc writes the net socket tables, and for each process a comm file and
 * descriptor symlinks; each test then points LinuxPortHolder at that root and awaits forPort. The
 * tables say which inode uses the port, the descriptor links say which process owns that inode,
 * and comm gives its name. A lookup that finds no owner or no name, or that meets an unreadable
 * tree, must give no holder and log one warning, and init turns any other warning into a failure.
 * One test binds port 53 for real and runs only inside a network-namespace harness.
 */
#include "core/errors/error_presenter.h"
#include "platform/port_holder/linux/linux_port_holder.h"
#include "tests/support/async_test.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace pelmora;
using test::await;

namespace {

/// A small proc tree in a temporary folder: socket tables under net/ and
/// processes with a comm file and descriptor links.
class FakeProc {
public:
    // Every path this fake writes is under this folder, which QTemporaryDir removes when the
    // FakeProc is destroyed.
    QString root() const { return m_dir.path(); }

    /// `sockets`: "table local-address state inode", for example
    /// "tcp 0100007F:0035 0A 222"; tables keep the order given.
    bool writeTables(const QStringList& sockets) {
        // A QMap keyed by table name groups the rows, so files are written in key order while rows
        // within one table keep the input order; a table that no input names is not written at
        // all.
        QMap<QString, QStringList> tables;
        for (const QString& socket : sockets) {
            // Fields are split on single spaces with no check, so each input must have all four
            // fields.
            const QStringList f = socket.split(u' ');
            // Names ending in 6, such as tcp6 and udp6, get the 32-digit IPv6 remote address; the
            // others get the 8-digit IPv4 one.
            const bool v6 = f[0].endsWith(u'6');
            const QString remote =
                v6 ? QString(32, u'0') + QStringLiteral(":0000") : QStringLiteral("00000000:0000");
            QStringList& rows = tables[f[0]];
            // The sl column is the row's index within its own table, right-aligned to width 4, and
            // the inode lands in the tenth column, after uid and timeout; for example "tcp
            // 0100007F:0035 0A 222" as a table's first input becomes "   0: 0100007F:0035
            // 00000000:0000 0A ..." with 222 in the inode column.
            rows.append(QStringLiteral("%1: %2 %3 %4 00000000:00000000 00:00000000 00000000     "
                                       "0        0 %5 1 0000000000000000 100 0 0 10 0")
                            .arg(rows.size(), 4)
                            .arg(f[1], remote, f[2], f[3]));
        }
        // The net folder is made even with no sockets, so an empty input leaves a net folder with
        // no table files in it.
        QDir(root()).mkpath(QStringLiteral("net"));
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            const QString header = QStringLiteral("  sl  local_address rem_address   st tx_queue "
                                                  "rx_queue tr tm->when retrnsmt   uid  timeout "
                                                  "inode");
            // Each file is the header, then the rows, then a final newline; the first failed write
            // ends the loop with false.
            if (!write(QStringLiteral("net/") + it.key(),
                       (QStringList{header} + it.value()).join(u'\n').toUtf8() + '\n'))
                return false;
        }
        return true;
    }

    /// A process with descriptors 0-2 on a terminal, a pipe, then one socket
    /// descriptor per inode.
    bool addProcess(qint64 pid, const QByteArray& comm, const QList<quint64>& sockets) {
        // Lays out <root>/<pid>/comm and <root>/<pid>/fd/<n>, which is the shape the holder lookup
        // walks.
        const QString dir = QString::number(pid);
        if (!QDir(root()).mkpath(dir + QStringLiteral("/fd")))
            return false;
        // A null comm leaves the comm file out, which is how process 400 becomes a holder without
        // a name; an empty but non-null comm would still write a file.
        if (!comm.isNull() && !write(dir + QStringLiteral("/comm"), comm + '\n'))
            return false;
        // Four non-socket links come first, so socket descriptors start at 4 and the lookup has to
        // tell socket links apart from the others.
        QList<QByteArray> links{"/dev/pts/0", "/dev/null", "pipe:[77]", "anon_inode:[eventfd]"};
        for (const quint64 inode : sockets)
            links.append("socket:[" + QByteArray::number(inode) + ']');
        for (qsizetype fd = 0; fd < links.size(); ++fd) {
            const QByteArray at =
                QFile::encodeName(QStringLiteral("%1/%2/fd/%3").arg(root(), dir).arg(fd));
            // The targets need not exist: the link text, such as socket:[222], carries the inode.
            if (::symlink(links[fd].constData(), at.constData()) != 0)
                return false;
        }
        return true;
    }

    // Paths are relative to the root, and parent folders must already exist; the result is false
    // if the file cannot be opened or fewer bytes than given were written.
    bool write(const QString& relative, const QByteArray& bytes) {
        QFile f(m_dir.filePath(relative));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir m_dir;
};

// Matches the warning a failed identification logs; any text after the dash counts, so the tests
// do not depend on how the reason is worded.
const QRegularExpression
    kNotIdentified(QStringLiteral("^port holder: could not be identified — .+"));

} // namespace

class TstLinuxPortHolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The pattern "." matches any non-empty message, so a warning that no ignoreMessage registered
    // fails the test instead of passing unnoticed.
    void init() {
        // Every warning a test expects is named with ignoreMessage.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }

    void findsTheHolderInTheProcTables_data() {
        QTest::addColumn<QStringList>("sockets");
        QTest::addColumn<QString>("name"); // empty: none
        QTest::addColumn<qint64>("pid");
        // warns is true where a listener exists but its holder cannot be named, so kNotIdentified
        // is logged. In the first row the UDP socket 111 comes first and the TCP listener on 0050
        // is not on port 53, yet TCP listener 222 wins, and pid 200 is expected although its child
        // 1000 holds the same inode.
        QTest::addColumn<bool>("warns");
        // Processes in every row: 100 dnsmasq holds 111; 200 systemd-resolve
        // and its child 1000 share 222; 300 named holds 333; 50 bash holds
        // 999; inode 444 has no visible owner; 400 holds 555 but has no comm.
        QTest::newRow("TCP listener preferred over UDP")
            << QStringList{QStringLiteral("udp 0100007F:0035 07 111"),
                           QStringLiteral("tcp 0100007F:0050 0A 999"),
                           QStringLiteral("tcp 3500007F:0035 0A 222")}
            << QStringLiteral("systemd-resolve") << qint64(200) << false;
        // An IPv6 TCP listener on 53 is found in tcp6 and beats the earlier UDP row, as in the row
        // above.
        QTest::newRow("TCP6 listener")
            << QStringList{QStringLiteral("udp 0100007F:0035 07 111"),
                           QStringLiteral("tcp6 00000000000000000000000001000000:0035 0A 333")}
            << QStringLiteral("named") << qint64(300) << false;
        // State 01 is a TCP connection, so its 333 is passed over; with no TCP listener on 53, the
        // UDP socket 111 is reported.
        QTest::newRow("UDP only")
            << QStringList{QStringLiteral(
                               "tcp 0100007F:0035 01 333"), // a connection, not a listener
                           QStringLiteral("tcp 0100007F:0050 0A 999"),
                           QStringLiteral("udp 0100007F:0035 07 111")}
            << QStringLiteral("dnsmasq") << qint64(100) << false;
        // With only a udp6 table, the UDP6 socket is found.
        QTest::newRow("UDP6 only")
            << QStringList{QStringLiteral("udp6 00000000000000000000000001000000:0035 07 333")}
            << QStringLiteral("named") << qint64(300) << false;
        // Inode 444 has no process, so the lookup goes on to 333 and never reaches 111; no warning
        // is logged because a holder is found.
        QTest::newRow("first owned listener wins")
            << QStringList{QStringLiteral("tcp 0100007F:0035 0A 444"),
                           QStringLiteral("tcp 0200007F:0035 0A 333"),
                           QStringLiteral("tcp 0300007F:0035 0A 111")}
            << QStringLiteral("named") << qint64(300) << false;
        // The port field is read as one hex number, so 3500 is 13568 and not 53; finding no socket
        // on the port is not a warning.
        QTest::newRow("nothing on 53")
            << QStringList{QStringLiteral("tcp 0100007F:14E9 0A 111"), // 5353
                           QStringLiteral("tcp 0100007F:3500 0A 222"), // 13568
                           QStringLiteral("udp 0100007F:0443 07 333")}
            << QString() << qint64(0) << false;
        // With no table files at all the answer is none, with no warning, unlike the unreadable
        // trees below.
        QTest::newRow("no socket tables") << QStringList{} << QString() << qint64(0) << false;
        // Inode 444 is on port 53 but no descriptor links to it, so the lookup fails and warns.
        QTest::newRow("a listener no visible process holds")
            << QStringList{QStringLiteral("tcp 0100007F:0035 0A 444")} << QString() << qint64(0)
            << true;
        // Inode 555 belongs to pid 400, which has no comm file, so there is no name to report and
        // the lookup warns.
        QTest::newRow("a holder without a name")
            << QStringList{QStringLiteral("tcp 0100007F:0035 0A 555")} << QString() << qint64(0)
            << true;
    }
    void findsTheHolderInTheProcTables() {
        QFETCH(QStringList, sockets);
        QFETCH(QString, name);
        QFETCH(qint64, pid);
        QFETCH(bool, warns);
        // Each row gets a fresh tree with the same six processes; only the tables differ.
        FakeProc proc;
        QVERIFY(proc.writeTables(sockets));
        QVERIFY(proc.addProcess(50, "bash", {999}));
        QVERIFY(proc.addProcess(100, "dnsmasq", {111}));
        QVERIFY(proc.addProcess(200, "systemd-resolve", {222}));
        // Inode 7 appears in no table, so an extra socket descriptor beside the holder's does not
        // change the result.
        QVERIFY(proc.addProcess(300, "named", {7, 333}));
        QVERIFY(proc.addProcess(400, QByteArray(), {555}));
        QVERIFY(proc.addProcess(1000, "systemd-resolve", {222}));
        // A folder whose name is not a number, beside the pid folders, must not be taken for a
        // process.
        QVERIFY(QDir(proc.root()).mkpath(QStringLiteral("sys/fs"))); // not a process
        // ignoreMessage has to be registered before the call that logs.
        if (warns)
            QTest::ignoreMessage(QtWarningMsg, kNotIdentified);

        // await runs forPort's coroutine to its end before the checks.
        const std::optional<PortHolder> holder = await(LinuxPortHolder(proc.root()).forPort());
        if (name.isEmpty()) {
            QCOMPARE(holder, std::nullopt);
        } else {
            QVERIFY(holder.has_value());
            QCOMPARE(holder->name, name);
            QCOMPARE(holder->pid, pid);
        }
    }

    // Both rows keep a valid UDP listener owned by dnsmasq in the tree, so the expected none shows
    // that a broken part is not worked around.
    void anUnreadableTreeGivesNone_data() {
        QTest::addColumn<QString>("broken");
        QTest::newRow("a table that is a folder") << QStringLiteral("table");
        QTest::newRow("no proc root") << QStringLiteral("root");
    }
    void anUnreadableTreeGivesNone() {
        QFETCH(QString, broken);
        FakeProc proc;
        QVERIFY(proc.writeTables({QStringLiteral("udp 0100007F:0035 07 111")}));
        QVERIFY(proc.addProcess(100, "dnsmasq", {111}));
        QString root = proc.root();
        // A folder at net/tcp stands where the tcp table belongs, so reading it fails even though
        // the udp table still names dnsmasq.
        if (broken == QStringLiteral("table"))
            QVERIFY(QDir(root).mkpath(QStringLiteral("net/tcp")));
        // A root that does not exist makes every read fail.
        if (broken == QStringLiteral("root"))
            root += QStringLiteral("/missing");
        // Each breakage must log exactly the one identification warning.
        QTest::ignoreMessage(QtWarningMsg, kNotIdentified);
        QCOMPARE(await(LinuxPortHolder(root).forPort()), std::nullopt);
    }

    void theAdviceNamesTheHolder_data() {
        QTest::addColumn<QByteArray>("comm");
        QTest::addColumn<bool>("ourself");
        QTest::addColumn<bool>("windowsService");
        QTest::addColumn<QString>("fragment");
        // The fragments are the pid 4242 for another copy, the text Mobile hotspot for svchost,
        // and the comm in guillemets for any other program.
        QTest::newRow("another copy")
            << QByteArray("Pelmora-DNS") << true << false << QStringLiteral("4242");
        QTest::newRow("service host")
            << QByteArray("svchost") << false << true << QStringLiteral("Mobile hotspot");
        QTest::newRow("another program")
            << QByteArray("dnsmasq") << false << false << QStringLiteral("«dnsmasq»");
    }
    void theAdviceNamesTheHolder() {
        QFETCH(QByteArray, comm);
        QFETCH(bool, ourself);
        QFETCH(bool, windowsService);
        QFETCH(QString, fragment);
        FakeProc proc;
        // One listener on port 53 with inode 9001, held only by pid 4242, whose comm varies by
        // row.
        QVERIFY(proc.writeTables({QStringLiteral("tcp 00000000:0035 0A 9001")}));
        QVERIFY(proc.addProcess(4242, comm, {9001}));

        const std::optional<PortHolder> holder = await(LinuxPortHolder(proc.root()).forPort());
        QVERIFY(holder.has_value());
        // The name is the comm file's text without the trailing newline that addProcess writes.
        QCOMPARE(holder->name, QString::fromUtf8(comm));
        // The pid and the tables are the same in every row, so isOurself and isWindowsService can
        // differ here only through the name.
        QCOMPARE(holder->isOurself(), ourself);
        QCOMPARE(holder->isWindowsService(), windowsService);
        // On failure the whole advice text is printed.
        QVERIFY2(presentPortHolderAdvice(*holder).contains(fragment),
                 qPrintable(presentPortHolderAdvice(*holder)));
    }

    // Binds port 53 for real, so it runs only inside the network-namespace
    // harness (registered as tst_linux_port_holder_netns).
    void aRealProcessHoldingPort53IsNamed_data() {
        QTest::addColumn<QString>("protocol");
        QTest::newRow("TCP listener") << QStringLiteral("tcp");
        QTest::newRow("UDP socket") << QStringLiteral("udp");
    }
    void aRealProcessHoldingPort53IsNamed() {
        QFETCH(QString, protocol);
        if (qEnvironmentVariableIsEmpty("PELMORA_NETNS"))
            QSKIP("binds port 53: runs inside the network-namespace harness only");
        // python3 in /usr/bin is tried first, then the PATH.
        QString python =
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (python.isEmpty())
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is needed to hold the port");

        const QString script = QStringLiteral(
            "import socket, sys, time\n"
            "open('/proc/self/comm', 'w').write('dns-holder')\n"
            "tcp = sys.argv[1] == 'tcp'\n"
            "s = socket.socket(socket.AF_INET, socket.SOCK_STREAM if tcp else socket.SOCK_DGRAM)\n"
            "s.bind(('127.0.0.1', 53))\n"
            "if tcp: s.listen()\n"
            "print('ready', flush=True)\n"
            "time.sleep(60)\n");
        QProcess holderProcess;
        // Python's errors go to the test's own stderr, which leaves stdout for the ready line.
        holderProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holderProcess.start(python, {QStringLiteral("-c"), script, protocol});
        QVERIFY(holderProcess.waitForStarted());
        // The guard kills the holder on every way out of the test, a failed check included, so the
        // port is freed.
        auto stop = qScopeGuard([&] {
            holderProcess.kill();
            holderProcess.waitForFinished();
        });
        // The loop waits up to 10 seconds per read until a whole line has arrived; the port is
        // bound by then, so the lookup cannot race the bind.
        while (!holderProcess.canReadLine())
            QVERIFY2(holderProcess.waitForReadyRead(10000), "the holder did not bind port 53");
        QCOMPARE(holderProcess.readLine(), QByteArray("ready\n"));

        // LinuxPortHolder is built with no root here, so it reads its default tree rather than a
        // FakeProc.
        const std::optional<PortHolder> holder = await(LinuxPortHolder().forPort());
        QVERIFY(holder.has_value());
        QCOMPARE(holder->name, QStringLiteral("dns-holder"));
        // The holder's pid must be that of the python3 process QProcess started.
        QCOMPARE(holder->pid, holderProcess.processId());
    }
};

QTEST_GUILESS_MAIN(TstLinuxPortHolder)
#include "tst_linux_port_holder.moc"
