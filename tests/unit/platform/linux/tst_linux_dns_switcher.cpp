/*
 * Tests the Linux switcher that rewrites the resolver file itself, against real files in a
 * temporary folder. Each test builds a Scene, wraps its preferences in a SavedDnsInPreferences
 * under one key, and hands that and a resolver path to a LinuxDnsSwitcher. It then awaits pointAt,
 * follow, restore or restoreIfDirty. Checks cover the resolver file's bytes, mode, inode and kind,
 * and whether the saved previous state is in memory and on disk. They also cover the lastError
 * text and whether any stray entries are left in the folder.
 */
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "tests/support/async_test.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelmora;
using test::await;

namespace {

// Every test saves under this one key, and both the in-memory and the on-disk checks look it up.
constexpr QLatin1StringView kKey = PrefKeys::linuxResolvPrevious;

// A marker takes the place of empty bytes on failure, so a file that cannot be read never compares
// equal to an empty original, as in the "empty" row of restoreBringsBackTheBytes.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Succeeds only when the whole buffer was written, so a short write fails the QVERIFY that wraps
// each call.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// lstat reports a symbolic link as a link rather than as its target. A path that cannot be
// examined gets mode 0, which satisfies neither S_ISREG nor S_ISLNK.
struct stat lstatOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}

// readlink adds no terminating zero, so the returned count n sets the length. A failure, such as a
// path that is not a link, gives empty bytes.
QByteArray linkTarget(const QString& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QByteArray() : QByteArray(buffer, n);
}

/// Every entry of a folder, hidden ones included (left-over temporary files
/// start with a dot).
QStringList entries(const QString& dir) {
    // NoDotAndDotDot drops "." and "..", so a folder holding only the resolver file and the
    // preferences folder lists exactly those two names, sorted by name.
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

/// A temporary folder holding the resolver file and, in a sub-folder that
/// anyone may write, the preferences file.
struct Scene {
    // Members are initialised in declaration order, so the temporary folder exists before the
    // paths below are built from it.
    QTemporaryDir dir;
    QString resolv = dir.filePath(QStringLiteral("resolv.conf"));
    QString prefsDir = dir.filePath(QStringLiteral("prefs"));
    QString prefsPath = prefsDir + QStringLiteral("/preferences.json");
    std::unique_ptr<PreferencesFile> prefs;

    Scene() {
        QDir().mkpath(prefsDir);
        // In Qt's permission flags, 0x7777 sets every read, write and execute bit for owner, user,
        // group and others. The preferences folder therefore stays writable even while
        // WithoutWriteRights runs the test as another user.
        QFile::setPermissions(prefsDir, QFileDevice::Permissions(0x7777));
        // The preferences object is owned here. Tests reset or replace it to stand for a later
        // start of the program, or to point it at a path that cannot be saved.
        prefs = PreferencesFile::open(prefsPath);
    }
    /// Whether the key is on disk, as the next start of the program sees it.
    bool keyOnDisk() const { return PreferencesFile::open(prefsPath)->contains(kKey); }
};

/// Takes away the rights to create files in `dir` for the duration: as root
/// (which ignores permission bits) by acting as the unprivileged user
/// "nobody" on a folder only its owner may write; otherwise by the folder's
/// permission bits alone.
class WithoutWriteRights {
public:
    // chmod 0555 clears every write bit. Root is not held back by those bits, so it also drops to
    // another effective user. m_ok records whether that change worked, and tests check ok() before
    // relying on the loss of rights.
    explicit WithoutWriteRights(const QString& dir)
        : m_dir(QFile::encodeName(dir)) {
        ::chmod(m_dir.constData(), 0555);
        if (::geteuid() == 0) {
            m_wasRoot = true;
            m_ok = ::seteuid(65534) == 0;
        }
    }
    // Root is taken back before the chmod. The unprivileged user could not change the mode of a
    // folder it does not own, and later tests would run under the wrong identity, so failing to
    // regain root stops the whole run.
    ~WithoutWriteRights() {
        if (m_wasRoot && m_ok && ::seteuid(0) != 0)
            qFatal("could not become root again");
        ::chmod(m_dir.constData(), 0755);
    }
    bool ok() const { return m_ok; }

private:
    // The path is kept already encoded, so the destructor can call chmod without converting it
    // again.
    QByteArray m_dir;
    bool m_wasRoot = false;
    // Starts true, so when not running as root, ok() is true without any further check.
    bool m_ok = true;
};

// Besides a nameserver line, the contents hold a comment, a search line and options. A restore
// must therefore bring back every byte, not only the server lines.
const QByteArray kOriginal = "# written by the network manager\n"
                             "nameserver 192.0.2.1\n"
                             "search example.test\n"
                             "options edns0 trust-ad\n";

} // namespace

class TstLinuxDnsSwitcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The pattern "." matches any non-empty message. Only warnings named beforehand with
    // ignoreMessage are let through.
    void init() {
        // Every warning a test expects is named with ignoreMessage.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }

    // Each row gives the forwarder address, whether ::1 is added, and the exact nameserver lines
    // expected after the leading comment line.
    void pointsTheResolverFileAtTheForwarder_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("addIPv6");
        QTest::addColumn<QStringList>("nameservers");
        QTest::newRow("IPv4 only") << QStringLiteral("127.0.0.1") << false
                                   << QStringList{QStringLiteral("nameserver 127.0.0.1")};
        QTest::newRow("with ::1") << QStringLiteral("127.53.0.7") << true
                                  << QStringList{QStringLiteral("nameserver 127.53.0.7"),
                                                 QStringLiteral("nameserver ::1")};
    }
    void pointsTheResolverFileAtTheForwarder() {
        QFETCH(QString, address);
        QFETCH(bool, addIPv6);
        QFETCH(QStringList, nameservers);
        Scene s;
        QVERIFY(writeBytes(s.resolv, kOriginal));
        // An owner-only mode that differs from the one the switcher writes, so the test can tell
        // that the saved mode comes from the old file.
        QFile::setPermissions(s.resolv, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, s.resolv);

        QCOMPARE(await(switcher.pointAt(address, addIPv6)), DnsSwitchOutcome::ok);
        QCOMPARE(switcher.lastError(), std::nullopt);

        const QStringList lines = QString::fromUtf8(readBytes(s.resolv)).split(u'\n');
        // Splitting leaves one empty string after the final newline. With ::1 that makes 1 comment
        // + 2 servers + 1 = 4 entries.
        QCOMPARE(lines.size(), nameservers.size() + 2); // comment, servers, end of last line
        QVERIFY(lines.first().startsWith(u'#'));
        QVERIFY(lines.first().contains(QStringLiteral("Pelmora DNS")));
        QCOMPARE(lines.mid(1, nameservers.size()), nameservers);
        QCOMPARE(lines.last(), QString());
        // The new file gets 0644 whatever the old file's mode was; the old mode lives only in the
        // saved state.
        QCOMPARE(lstatOf(s.resolv).st_mode & 07777, mode_t(0644));
        // No temporary file from the write is left beside the resolver file.
        QCOMPARE(entries(s.dir.path()),
                 (QStringList{QStringLiteral("prefs"), QStringLiteral("resolv.conf")}));

        // The previous state was on disk before the change.
        QVERIFY(s.keyOnDisk());
        // The saved value is a JSON object stored as a string: the path, its kind, the base64
        // bytes and the numeric mode.
        const QJsonObject saved =
            QJsonDocument::fromJson(s.prefs->readString(kKey).value_or(QString()).toUtf8())
                .object();
        QCOMPARE(saved.value(QStringLiteral("path")).toString(), s.resolv);
        QCOMPARE(saved.value(QStringLiteral("kind")).toString(), QStringLiteral("file"));
        QCOMPARE(
            QByteArray::fromBase64(saved.value(QStringLiteral("content")).toString().toLatin1()),
            kOriginal);
        // The owner-only mode set before switching, recorded as 0600 octal.
        QCOMPARE(saved.value(QStringLiteral("mode")).toInt(), 0600);
    }

    // Rows check the parser. The first appends an IPv6 server to kOriginal and expects both
    // addresses in file order. The second shows that commented, argument-less and non-address
    // lines are skipped, while tabs and trailing spaces around a valid address are accepted. The
    // third has no server at all.
    void theNetworksServersAreReadFromTheFileItReplaces_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("servers");
        QTest::newRow("two, with options")
            << kOriginal + "nameserver 2001:db8::53\n"
            << QStringList{QStringLiteral("192.0.2.1"), QStringLiteral("2001:db8::53")};
        QTest::newRow("tabs, comments, junk")
            << QByteArray("#nameserver 198.51.100.1\n\tnameserver\t198.51.100.2  \n"
                          "nameserver not-an-address\nnameserver\n")
            << QStringList{QStringLiteral("198.51.100.2")};
        QTest::newRow("none") << QByteArray("search example.test\n") << QStringList();
    }
    void theNetworksServersAreReadFromTheFileItReplaces() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, servers);
        // serversIn parses raw bytes as a static function; the same list must then come out of a
        // real switch.
        QCOMPARE(LinuxDnsSwitcher::serversIn(content), servers);
        Scene s;
        QVERIFY(writeBytes(s.resolv, content));
        SavedDnsInPreferences saved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(saved, s.resolv);
        QCOMPARE(await(switcher.pointAt(QStringLiteral("127.0.0.1"), false)), DnsSwitchOutcome::ok);
        QCOMPARE(switcher.networkServers(), servers);
        QCOMPARE(await(switcher.restore()), DnsRestoreOutcome::restored);
        // The network's servers are kept only while switched; after restore the list is empty.
        QCOMPARE(switcher.networkServers(), QStringList());
    }

    void aFileWrittenAgainIsSavedInsteadAndPointedBack() {
        Scene s;
        QVERIFY(writeBytes(s.resolv, kOriginal));
        SavedDnsInPreferences saved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(saved, s.resolv);
        // Nothing has been switched or saved yet, so there is nothing to follow.
        QCOMPARE(await(switcher.follow()), DnsFollowOutcome::unchanged); // nothing switched
        QCOMPARE(await(switcher.pointAt(QStringLiteral("127.0.0.1"), true)), DnsSwitchOutcome::ok);
        const QByteArray ours = readBytes(s.resolv);
        // A file still holding the switcher's own bytes counts as unchanged and is left alone.
        QCOMPARE(await(switcher.follow()), DnsFollowOutcome::unchanged);
        QCOMPARE(readBytes(s.resolv), ours);

        // The network manager writes it for a new network.
        const QByteArray wifi = "nameserver 198.51.100.53\n";
        QVERIFY(writeBytes(s.resolv, wifi));
        // The newly written network file becomes the saved state and the resolver file is
        // rewritten with the earlier bytes. That is why restore below brings back the new file,
        // not kOriginal.
        QCOMPARE(await(switcher.follow()), DnsFollowOutcome::extended);
        QCOMPARE(readBytes(s.resolv), ours);
        QCOMPARE(switcher.networkServers(), QStringList{QStringLiteral("198.51.100.53")});
        QCOMPARE(await(switcher.restore()), DnsRestoreOutcome::restored);
        QCOMPARE(readBytes(s.resolv), wifi);
    }

    void pointingAgainAtAFileAlreadyOursKeepsTheUsersFileSaved() {
        // As the privileged helper does when asked twice: its own file is
        // never saved over the user's.
        Scene s;
        QVERIFY(writeBytes(s.resolv, kOriginal));
        SavedDnsInPreferences saved(*s.prefs, kKey);
        LinuxDnsSwitcher first(saved, s.resolv);
        QCOMPARE(await(first.pointAt(QStringLiteral("127.0.0.1"), false)), DnsSwitchOutcome::ok);
        // The second switcher shares the same saved state and finds a file the first one already
        // wrote. Restore yielding kOriginal shows the second pointAt did not save that managed
        // file over the user's.
        LinuxDnsSwitcher second(saved, s.resolv);
        QCOMPARE(await(second.pointAt(QStringLiteral("127.0.0.1"), false)), DnsSwitchOutcome::ok);
        QCOMPARE(await(second.restore()), DnsRestoreOutcome::restored);
        QCOMPARE(readBytes(s.resolv), kOriginal);
    }

    void restoreBringsBackTheBytes_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<int>("mode");
        // Rows hold bytes that a line-based rewrite could alter: a missing final newline, CRLF,
        // empty content and invalid UTF-8. Each has its own mode, including read-only 0444.
        QTest::newRow("comments and options") << kOriginal << 0644;
        QTest::newRow("no trailing newline") << QByteArray("nameserver 10.0.0.1") << 0644;
        QTest::newRow("CRLF") << QByteArray("# dhcp\r\nnameserver 10.0.0.1\r\n\r\n") << 0640;
        QTest::newRow("empty") << QByteArray() << 0444;
        // QByteArrayLiteral keeps the embedded zero byte and the bytes after it, where a plain C
        // string would stop at the zero.
        QTest::newRow("not UTF-8") << QByteArrayLiteral("# caf\xe9\n\x00\xff nameserver\n") << 0600;
    }
    void restoreBringsBackTheBytes() {
        QFETCH(QByteArray, original);
        QFETCH(int, mode);
        Scene s;
        QVERIFY(writeBytes(s.resolv, original));
        QCOMPARE(::chmod(QFile::encodeName(s.resolv).constData(), mode_t(mode)), 0);
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, s.resolv);
        QCOMPARE(await(switcher.pointAt(QStringLiteral("127.0.0.1"), true)), DnsSwitchOutcome::ok);
        // Confirms the switch changed the file, so equality after restore proves something.
        QVERIFY(readBytes(s.resolv) != original);

        await(switcher.restore());
        QCOMPARE(readBytes(s.resolv), original);
        QCOMPARE(lstatOf(s.resolv).st_mode & 07777, mode_t(mode));
        // The first check looks at memory. keyOnDisk reopens the file, so a key removed in memory
        // but never written back still fails.
        QVERIFY(!s.prefs->contains(kKey));
        QVERIFY(!s.keyOnDisk());
        QCOMPARE(switcher.lastError(), std::nullopt);
        QCOMPARE(entries(s.dir.path()),
                 (QStringList{QStringLiteral("prefs"), QStringLiteral("resolv.conf")}));
    }

    // Rows cover a relative target, an absolute target and a target that does not exist.
    void aSymbolicLinkIsReplacedAndComesBackExactly_data() {
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("relative target") << false << true;
        QTest::newRow("absolute target") << true << true;
        QTest::newRow("dangling target") << false << false;
    }
    void aSymbolicLinkIsReplacedAndComesBackExactly() {
        QFETCH(bool, absolute);
        QFETCH(bool, targetExists);
        Scene s;
        QDir(s.dir.path()).mkdir(QStringLiteral("run"));
        const QString stub = s.dir.filePath(QStringLiteral("run/stub-resolv.conf"));
        const QByteArray stubBytes = "nameserver 127.0.0.53\noptions edns0\n";
        if (targetExists)
            QVERIFY(writeBytes(stub, stubBytes));
        // The relative target keeps its "./" prefix, so the link made on restore must match the
        // exact text, not an equivalent path.
        const QByteArray target = absolute ? QFile::encodeName(stub) : "./run/stub-resolv.conf";
        QCOMPARE(::symlink(target.constData(), QFile::encodeName(s.resolv).constData()), 0);
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, s.resolv);

        QCOMPARE(await(switcher.pointAt(QStringLiteral("127.0.0.1"), false)), DnsSwitchOutcome::ok);
        // The link itself is replaced by a regular file rather than written through. The stub
        // keeps its bytes, and a dangling target is never created.
        QVERIFY(S_ISREG(lstatOf(s.resolv).st_mode));
        QVERIFY(readBytes(s.resolv).contains("nameserver 127.0.0.1\n"));
        QCOMPARE(QFile::exists(stub), targetExists);
        if (targetExists)
            QCOMPARE(readBytes(stub), stubBytes);

        await(switcher.restore());
        // Restore recreates a link with the same target text instead of copying the target's
        // content into a file.
        QVERIFY(S_ISLNK(lstatOf(s.resolv).st_mode));
        QCOMPARE(linkTarget(s.resolv), target);
        QCOMPARE(QFile::exists(stub), targetExists);
        if (targetExists)
            QCOMPARE(readBytes(stub), stubBytes);
        QVERIFY(!s.prefs->contains(kKey));
        QCOMPARE(entries(s.dir.path()),
                 (QStringList{QStringLiteral("prefs"), QStringLiteral("resolv.conf"),
                              QStringLiteral("run")}));
    }

    void restoreIfDirtyRecoversAfterACrash() {
        Scene s;
        QVERIFY(writeBytes(s.resolv, kOriginal));
        {
            // The first run points the file and ends without restoring.
            SavedDnsInPreferences firstSaved(*s.prefs, kKey);
            LinuxDnsSwitcher first(firstSaved, s.resolv);
            QCOMPARE(await(first.pointAt(QStringLiteral("127.0.0.1"), false)),
                     DnsSwitchOutcome::ok);
            // The old preferences object is dropped without any restore. The key is then checked
            // only in a freshly opened file, so it must have reached the disk during pointAt.
            s.prefs.reset();
        }
        auto prefs = PreferencesFile::open(s.prefsPath);
        QVERIFY(prefs->contains(kKey));
        SavedDnsInPreferences nextSaved(*prefs, kKey);
        LinuxDnsSwitcher next(nextSaved, s.resolv);
        // An info message passes failOnWarning, but once named with ignoreMessage it must appear,
        // or the test fails.
        QTest::ignoreMessage(QtInfoMsg,
                             "linux dns: found a configuration left over from a previous run");
        await(next.restoreIfDirty());
        QCOMPARE(readBytes(s.resolv), kOriginal);
        QVERIFY(!prefs->contains(kKey));
        QVERIFY(!s.keyOnDisk());
    }

    void withoutAKeyRestoreDoesNothing() {
        Scene s;
        QVERIFY(writeBytes(s.resolv, kOriginal));
        // The inode reveals any rewrite, even one with identical bytes, because a file replaced by
        // a new one gets a new inode.
        const ino_t inode = lstatOf(s.resolv).st_ino;
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, s.resolv);
        await(switcher.restore());
        await(switcher.restoreIfDirty());
        QCOMPARE(readBytes(s.resolv), kOriginal);
        QCOMPARE(lstatOf(s.resolv).st_ino, inode); // not even rewritten
        QCOMPARE(switcher.lastError(), std::nullopt);
        // The preferences file was never created, so neither call wrote anything, not even the
        // removal of an absent key.
        QVERIFY(!QFile::exists(s.prefsPath));
    }

    // Rows: the file is missing, the path is a folder, and the parent folder is missing.
    void anUnreadableResolverFileChangesNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("its folder missing") << QStringLiteral("no folder");
    }
    void anUnreadableResolverFileChangesNothing() {
        QFETCH(QString, kind);
        Scene s;
        QString path = s.resolv;
        if (kind == QStringLiteral("folder"))
            QVERIFY(QDir().mkdir(s.resolv));
        if (kind == QStringLiteral("no folder"))
            path = s.dir.filePath(QStringLiteral("etc/resolv.conf"));
        // Listing the folder beforehand lets the test show that nothing was created, including in
        // the folder case.
        const QStringList before = entries(s.dir.path());
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, path);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^linux dns: could not read current configuration: .+")));
        QCOMPARE(await(switcher.pointAt(QStringLiteral("127.0.0.1"), false)),
                 DnsSwitchOutcome::noAdapters);
        QVERIFY(switcher.lastError().has_value());
        QVERIFY(switcher.lastError()->contains(path));
        QVERIFY(!s.prefs->contains(kKey));
        QCOMPARE(entries(s.dir.path()), before);
    }

    void aRefusedWriteIsNotElevated() {
        Scene s;
        QVERIFY(writeBytes(s.resolv, kOriginal));
        QFile::setPermissions(s.dir.path(), QFileDevice::Permissions(0x7755));
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, s.resolv);
        // Declared outside the block, so the checks below run after the destructor has given back
        // root and write rights.
        DnsSwitchOutcome outcome;
        {
            WithoutWriteRights noRights(s.dir.path());
            QVERIFY(noRights.ok());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "^linux dns: cannot create a file beside")));
            outcome = await(switcher.pointAt(QStringLiteral("127.0.0.1"), false));
        }
        QCOMPARE(outcome, DnsSwitchOutcome::notElevated);
        // Besides the outcome, the error text must contain the word "root".
        QVERIFY(switcher.lastError().value_or(QString()).contains(QStringLiteral("root")));
        QCOMPARE(readBytes(s.resolv), kOriginal);
        QVERIFY(!s.prefs->contains(kKey));
        QVERIFY(!s.keyOnDisk());
        QCOMPARE(entries(s.dir.path()),
                 (QStringList{QStringLiteral("prefs"), QStringLiteral("resolv.conf")}));
    }

    // Rows fail at two different steps: creating the temporary file, and saving the previous state
    // to preferences.
    void aFailedWriteLeavesEverythingAsItWas_data() {
        QTest::addColumn<bool>("longName");
        QTest::addColumn<QString>("error");
        // A name of the longest length a folder allows leaves no room for the
        // temporary name the new file is written under.
        QTest::newRow("no room for the temporary file") << true << QStringLiteral("beside");
        QTest::newRow("preferences cannot be saved")
            << false << QStringLiteral("could not save the previous configuration");
    }
    void aFailedWriteLeavesEverythingAsItWas() {
        QFETCH(bool, longName);
        QFETCH(QString, error);
        Scene s;
        // A name of 255 characters still fits as the resolver file, but any longer temporary name
        // built from it is refused with "File name too long".
        const QString path = longName ? s.dir.filePath(QString(255, u'r')) : s.resolv;
        QVERIFY(writeBytes(path, kOriginal));
        if (!longName) {
            // The preferences file's folder is a regular file.
            QVERIFY(writeBytes(s.dir.filePath(QStringLiteral("blocker")), "x"));
            // Nothing can be created under a regular file, so every save of the preferences fails.
            s.prefsPath = s.dir.filePath(QStringLiteral("blocker/preferences.json"));
            s.prefs = PreferencesFile::open(s.prefsPath);
        }
        const QStringList before = entries(s.dir.path());
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, path);
        if (longName) {
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral(
                    "^linux dns: cannot create a file beside .+: File name too long")));
        } else {
            // Once saving the previous state, once forgetting it.
            const QRegularExpression unsaved(QStringLiteral("^preferences: could not save "));
            // Each ignoreMessage absorbs one message, so the expected pair of save failures needs
            // two identical entries.
            QTest::ignoreMessage(QtWarningMsg, unsaved);
            QTest::ignoreMessage(QtWarningMsg, unsaved);
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral(
                                     "^linux dns: could not forget the saved configuration")));
        }
        QCOMPARE(await(switcher.pointAt(QStringLiteral("127.0.0.1"), true)),
                 DnsSwitchOutcome::failed);
        QVERIFY2(switcher.lastError().value_or(QString()).contains(error),
                 qPrintable(switcher.lastError().value_or(QStringLiteral("<none>"))));
        // Rollback is complete: same bytes, no key in memory or on disk, and no new folder
        // entries.
        QCOMPARE(readBytes(path), kOriginal);
        QVERIFY(!s.prefs->contains(kKey));
        QVERIFY(!s.keyOnDisk());
        QCOMPARE(entries(s.dir.path()), before);
    }

    // A restore that fails keeps the saved state for the next attempt (it
    // used to be forgotten), and the attempt after that succeeds.
    void aFailedRestoreIsLoggedAndKeptForTheNextAttempt() {
        Scene s;
        QVERIFY(writeBytes(s.resolv, kOriginal));
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, s.resolv);
        QCOMPARE(await(switcher.pointAt(QStringLiteral("127.0.0.1"), false)), DnsSwitchOutcome::ok);
        // These bytes let the test show that a failed restore leaves the switched file untouched.
        const QByteArray managed = readBytes(s.resolv);
        {
            WithoutWriteRights noRights(s.dir.path());
            QVERIFY(noRights.ok());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "^linux dns: could not restore .+")));
            QCOMPARE(await(switcher.restore()), DnsRestoreOutcome::failed);
        }
        QCOMPARE(readBytes(s.resolv), managed);
        QVERIFY(switcher.lastError().has_value());
        // The key survives the failure, so the next restore still has the previous state to put
        // back.
        QVERIFY(s.prefs->contains(kKey));

        // Once rights are back, the same switcher succeeds with the state it kept.
        QCOMPARE(await(switcher.restore()), DnsRestoreOutcome::restored);
        QCOMPARE(readBytes(s.resolv), kOriginal);
        QVERIFY(!s.prefs->contains(kKey));
        QVERIFY(!s.keyOnDisk());
    }

    // Each row is a saved value with placeholders. The test swaps @ELSEWHERE@ for a separate file
    // and @OWN@ for the resolver path. Every row is malformed or names another path, so restore
    // must refuse it.
    void hostileSavedDataNeverWritesElsewhere_data() {
        QTest::addColumn<QString>("saved");
        const QString elsewhere = QStringLiteral("@ELSEWHERE@");
        const QString own = QStringLiteral("@OWN@");
        // Valid fields for a file, with mode 420 (0644 in octal). Rows that differ from it only in
        // path test the path check alone.
        const QString good =
            QStringLiteral("\"kind\":\"file\",\"content\":\"aGVsbG8K\",\"mode\":420");
        QTest::newRow("not JSON") << QStringLiteral("nameserver 6.6.6.6");
        QTest::newRow("an array") << QStringLiteral("[{\"path\":\"%1\"}]").arg(own);
        QTest::newRow("another path (file)")
            << QStringLiteral("{\"path\":\"%1\",%2}").arg(elsewhere, good);
        // Mode 511 is 0777. The row would turn the other file into a link if the path were obeyed.
        QTest::newRow("another path (link)")
            << QStringLiteral("{\"path\":\"%1\",\"kind\":\"symlink\",\"target\":\"/dev/null\","
                              "\"mode\":511}")
                   .arg(elsewhere);
        QTest::newRow("no path") << QStringLiteral("{%1}").arg(good);
        QTest::newRow("path is a number") << QStringLiteral("{\"path\":7,%1}").arg(good);
        QTest::newRow("content is a number")
            << QStringLiteral("{\"path\":\"%1\",\"kind\":\"file\",\"content\":5,\"mode\":420}")
                   .arg(own);
        QTest::newRow("content is not base64")
            << QStringLiteral(
                   "{\"path\":\"%1\",\"kind\":\"file\",\"content\":\"#!*\",\"mode\":420}")
                   .arg(own);
        QTest::newRow("mode is text")
            << QStringLiteral(
                   "{\"path\":\"%1\",\"kind\":\"file\",\"content\":\"\",\"mode\":\"644\"}")
                   .arg(own);
        // 2541 in decimal is 04755 in octal, which carries the set-user-id bit.
        QTest::newRow("mode with set-user-id")
            << QStringLiteral("{\"path\":\"%1\",\"kind\":\"file\",\"content\":\"\",\"mode\":2541}")
                   .arg(own);
        QTest::newRow("unknown kind")
            << QStringLiteral("{\"path\":\"%1\",\"kind\":\"fifo\",\"content\":\"\",\"mode\":420}")
                   .arg(own);
        QTest::newRow("link without target")
            << QStringLiteral("{\"path\":\"%1\",\"kind\":\"symlink\",\"target\":[],\"mode\":420}")
                   .arg(own);
    }
    void hostileSavedDataNeverWritesElsewhere() {
        QFETCH(QString, saved);
        Scene s;
        QVERIFY(writeBytes(s.resolv, kOriginal));
        const QString elsewhere = s.dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(writeBytes(elsewhere, "keep me\n"));
        SavedDnsInPreferences switcherSaved(*s.prefs, kKey);
        LinuxDnsSwitcher switcher(switcherSaved, s.resolv);
        QCOMPARE(await(switcher.pointAt(QStringLiteral("127.0.0.1"), false)), DnsSwitchOutcome::ok);
        const QByteArray managed = readBytes(s.resolv);
        const ino_t inode = lstatOf(s.resolv).st_ino;
        const QStringList before = entries(s.dir.path());

        // QString::replace changes the string in place and returns it, so both replacements chain
        // on the fetched value.
        saved.replace(QStringLiteral("@ELSEWHERE@"), elsewhere)
            .replace(QStringLiteral("@OWN@"), s.resolv);
        // The saved state is overwritten after a real switch, so the resolver file is the managed
        // one when restore reads the bad value.
        s.prefs->setString(kKey, saved);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^linux dns: saved configuration unreadable: .+")));
        await(switcher.restore());

        // Nothing moves: the resolver file keeps its bytes and inode, and the other file and the
        // folder listing stay the same.
        QCOMPARE(readBytes(s.resolv), managed);
        QCOMPARE(lstatOf(s.resolv).st_ino, inode);
        QCOMPARE(readBytes(elsewhere), QByteArray("keep me\n"));
        QCOMPARE(entries(s.dir.path()), before);
        QVERIFY(switcher.lastError().value_or(QString()).contains(QStringLiteral("unreadable")));
        // Unlike a failed write, unreadable saved data is dropped, both in memory and on disk.
        QVERIFY(!s.prefs->contains(kKey));
        QVERIFY(!s.keyOnDisk());
    }
};

QTEST_GUILESS_MAIN(TstLinuxDnsSwitcher)
#include "tst_linux_dns_switcher.moc"
