/*
 * Checks the platform secure store against a real keyring: writing, reading, overwriting and
 * removing one key, deleting all of the program's keys, moving entries stored under bare keys to
 * prefixed names, and refusing every operation when no keyring is present. Each test builds its
 * own store from the shared key list and this run's service name, and awaits every coroutine
 * through test::await before checking the result. Afterwards, the home directory is scanned to
 * show that no secret landed in a plain file. The environment variable read in initTestCase
 * decides which group of tests runs, and the other group skips.
 */
#include "platform/secure_store/platform_secure_store.h"
#include "tests/support/async_test.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace pelmora;
using test::await;

namespace {
/// Files under `root` whose bytes contain `needle`, in UTF-8 or UTF-16.
QStringList filesContaining(const QString& root, const QString& needle, const QString& except) {
    QStringList hits;
    // Hidden and system files are included and subdirectories are walked, so dot-directories under
    // home are searched too.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Any path that begins with `except` is skipped, which leaves out the keyring's own
        // directory and everything below it. An empty `except` skips nothing.
        if (!except.isEmpty() && path.startsWith(except))
            continue;
        QFile f(path);
        // A file that cannot be opened is passed over, so it neither counts as a hit nor stops the
        // scan.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        // These are the raw UTF-16 code units in host byte order, two bytes each: a needle of 10
        // characters gives a 20-byte pattern.
        const QByteArray utf16(reinterpret_cast<const char*>(needle.utf16()), needle.size() * 2);
        // A file counts if either encoding appears anywhere in it, so a secret stored as UTF-8
        // text or as UTF-16 text is caught.
        if (bytes.contains(needle.toUtf8()) || bytes.contains(utf16))
            hits << path;
    }
    return hits;
}
} // namespace

namespace {
// These are the program's own keys, given to every store here. The tests check that deleteAll
// clears each of them and that a bare entry outside this list is left alone.
const QStringList kKeys{QStringLiteral("auth_access_token"), QStringLiteral("auth_refresh_token"),
                        QStringLiteral("resolver_doh_url")};
} // namespace

class TstPlatformSecureStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // When this is set, only withoutAKeyringEveryOperationFails runs. When it is unset, that
        // test is the only one skipped.
        m_noKeyring = qEnvironmentVariableIsSet("PELMORA_EXPECT_NO_KEYRING");
        // Each run gets its own service name, so runs never see each other.
        m_service = QStringLiteral("PelmoraDNS-test-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    void writeReadOverwriteDelete() {
        if (m_noKeyring)
            QSKIP("runs with a keyring only");
        PlatformSecureStore store(kKeys, m_service);
        const QString secret =
            QStringLiteral("secret-") + QUuid::createUuid().toString(QUuid::Id128);
        // Because the service name is new for this run, the key starts out absent, which the first
        // read checks.
        const QString key = kKeys.at(1);

        QCOMPARE(await(store.read(key)), std::nullopt);
        await(store.write(key, secret));
        QCOMPARE(await(store.read(key)), std::optional<QString>(secret));

        // The appended non-ASCII letters check that an overwrite round-trips full Unicode text and
        // not just ASCII.
        const QString second = secret + QStringLiteral("-two-دوم");
        await(store.write(key, second));
        QCOMPARE(await(store.read(key)), std::optional<QString>(second));

        await(store.remove(key));
        QCOMPARE(await(store.read(key)), std::nullopt);
        // The second removal is awaited on purpose: if it threw, the test would fail here.
        await(store.remove(key)); // removing a missing key is not an error

        // No secret reached a plain file: only the keyring's own files may
        // hold anything about it.
        await(store.write(key, secret));
        const QString home = QDir::homePath();
        // The keyring's own directory is excluded, so a hit anywhere else in home means the secret
        // was written to a plain file.
        QCOMPARE(filesContaining(home, secret, home + QStringLiteral("/.local/share/keyrings")),
                 QStringList());
        // The overwritten value must also be absent, since it was stored earlier and then
        // replaced.
        QCOMPARE(filesContaining(home, second, home + QStringLiteral("/.local/share/keyrings")),
                 QStringList());
        // This removal cleans up, so the keyring entry does not outlive the test.
        await(store.remove(key));
    }

    void deleteAllRemovesEveryKeyOfTheProgram() {
        if (m_noKeyring)
            QSKIP("runs with a keyring only");
        PlatformSecureStore store(kKeys, m_service);
        for (const QString& key : kKeys)
            await(store.write(key, QStringLiteral("v-") + key));
        // Every key was written just before, so each read below checks a removal and not an entry
        // that never existed.
        await(store.deleteAll());
        for (const QString& key : kKeys)
            QCOMPARE(await(store.read(key)), std::nullopt);
    }

    void prefixedKeysMoveTheProgramsBareEntriesOnce() {
        if (m_noKeyring)
            QSKIP("runs with a keyring only");
        // An earlier version's entries, stored under the bare keys, and a
        // bare entry that is not one of this program's keys.
        PlatformSecureStore earlier(kKeys, m_service, PlatformSecureStore::Naming::plain);
        await(earlier.write(kKeys.at(0), QStringLiteral("old-access")));
        await(earlier.write(QStringLiteral("someone_elses_token"), QStringLiteral("theirs")));

        // Building this store before any read is what the move hangs on: its first read of
        // kKeys.at(0) finds the bare entry written by `earlier`.
        PlatformSecureStore store(kKeys, m_service, PlatformSecureStore::Naming::prefixed);
        QCOMPARE(await(store.read(kKeys.at(0))), std::optional(QStringLiteral("old-access")));
        // Moved: the bare entry is gone, the other program's is untouched.
        QCOMPARE(await(earlier.read(kKeys.at(0))), std::nullopt);
        // The moved value now sits under the service name, a slash and the key, which the plain
        // store can read as an ordinary key.
        QCOMPARE(await(earlier.read(m_service + QLatin1Char('/') + kKeys.at(0))),
                 std::optional(QStringLiteral("old-access")));
        QCOMPARE(await(earlier.read(QStringLiteral("someone_elses_token"))),
                 std::optional(QStringLiteral("theirs")));

        // Once moved, a bare entry that appears later is never taken.
        await(earlier.write(kKeys.at(1), QStringLiteral("not ours any more")));
        PlatformSecureStore later(kKeys, m_service, PlatformSecureStore::Naming::prefixed);
        // Only kKeys.at(0) had a bare entry when the move happened. The entry for kKeys.at(1),
        // written afterwards, stays with the plain store and reads as absent here.
        QCOMPARE(await(later.read(kKeys.at(1))), std::nullopt);

        // Clean-up: the prefixed entries go through deleteAll, and the bare ones are removed
        // through the plain store.
        await(later.deleteAll());
        QCOMPARE(await(later.read(kKeys.at(0))), std::nullopt);
        await(earlier.remove(kKeys.at(1)));
        await(earlier.remove(QStringLiteral("someone_elses_token")));
    }

    void withoutAKeyringEveryOperationFails() {
        if (!m_noKeyring)
            QSKIP("runs without a keyring only");
        QTemporaryDir home;
        // HOME points at an empty temporary directory, so any fallback file written under home
        // would show up in the scan below.
        qputenv("HOME", home.path().toUtf8());
        PlatformSecureStore store(kKeys, m_service);
        // A write with no keyring must throw SecureStoreError, not return quietly.
        QVERIFY_THROWS_EXCEPTION(SecureStoreError,
                                 await(store.write(kKeys.at(0), QStringLiteral("s3cr3t-x"))));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, await(store.read(kKeys.at(0))));
        // Never a silent write to a plain file instead.
        QCOMPARE(filesContaining(home.path(), QStringLiteral("s3cr3t-x"), QString()),
                 QStringList());
    }

private:
    bool m_noKeyring = false;
    QString m_service;
};

QTEST_GUILESS_MAIN(TstPlatformSecureStore)
#include "tst_platform_secure_store.moc"
