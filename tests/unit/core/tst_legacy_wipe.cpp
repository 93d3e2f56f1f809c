/*
 * Tests LegacyWipe, which clears a secure store and old preference keys, then writes markers into
 * a PreferencesFile so later starts skip the wipe. Each test opens a PreferencesFile in a
 * temporary directory and pairs it with an InMemorySecureStore whose deleteAllCalls, values and
 * failDeletes show what the wipe did. await drives the asynchronous run() to its boolean result.
 * In the cases shown, run() returns true only when first-generation keys were present, and it
 * leaves v2StorageInitialised set where that is checked.
 */
#include "core/auth/auth_keys.h"
#include "core/storage/legacy_wipe.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using test::await;
using test::InMemorySecureStore;

class TstLegacyWipe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no file on disk the wipe is pending. It clears the secure store once and, finding no
    // old keys, returns false and sets introPending rather than the upgrade notice.
    void freshStoreWipesOnceAndMarksTheIntro() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        InMemorySecureStore secure;
        {
            // The inner scope destroys this file and wipe before reopening, so the reads below
            // come from disk. No flush is called here, so run() itself must have saved the
            // markers.
            auto file = PreferencesFile::open(path);
            LegacyWipe wipe(*file, secure);
            QVERIFY(wipe.isPending());
            QCOMPARE(await(wipe.run()), false);
            QCOMPARE(secure.deleteAllCalls, 1);
            QVERIFY(!wipe.isPending());
        }
        // The marks are on disk: a second start does nothing.
        auto file = PreferencesFile::open(path);
        QCOMPARE(file->readBool(PrefKeys::v2StorageInitialised), std::optional<bool>(true));
        QCOMPARE(file->readBool(PrefKeys::introPending), std::optional<bool>(true));
        QVERIFY(!file->contains(PrefKeys::v1UpgradeNoticePending));
        // A token goes in first so that a second deleteAll would show in both the call count and
        // the lost value.
        secure.values.insert(AuthKeys::accessToken, QStringLiteral("kept"));
        LegacyWipe again(*file, secure);
        QVERIFY(!again.isPending());
        QCOMPARE(await(again.run()), false);
        QCOMPARE(secure.deleteAllCalls, 1);
        QCOMPARE(secure.values.value(AuthKeys::accessToken), QStringLiteral("kept"));
    }

    // Old keys such as legacyDeviceId mark a first-generation install. run() then returns true,
    // empties the secure store (including an arbitrary key) and removes every preference shown,
    // even connectOnLaunch, before setting the upgrade-notice and storage markers.
    void firstGenerationIsWipedWholeAndMarkedForTheUpgradeNotice() {
        QTemporaryDir dir;
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        file->setString(PrefKeys::legacyDeviceId, QStringLiteral("old-install"));
        file->setBool(PrefKeys::connectOnLaunch, true);
        file->setString(PrefKeys::windowsDnsPrevious, QStringLiteral("[]"));
        InMemorySecureStore secure;
        secure.values.insert(AuthKeys::accessToken, QStringLiteral("a"));
        secure.values.insert(AuthKeys::refreshToken, QStringLiteral("r"));
        secure.values.insert(QStringLiteral("resolver_doh_url"),
                             QStringLiteral("https://x/dns-query"));

        QCOMPARE(await(LegacyWipe(*file, secure).run()), true);
        QVERIFY(secure.values.isEmpty());
        QVERIFY(!file->contains(PrefKeys::legacyDeviceId));
        QVERIFY(!file->contains(PrefKeys::connectOnLaunch));
        QVERIFY(!file->contains(PrefKeys::windowsDnsPrevious));
        QVERIFY(!file->contains(PrefKeys::introPending));
        QCOMPARE(file->readBool(PrefKeys::v1UpgradeNoticePending), std::optional<bool>(true));
        QCOMPARE(file->readBool(PrefKeys::v2StorageInitialised), std::optional<bool>(true));
    }

    void secureStoreFailureIsLoggedAndTheWipeGoesOn() {
        QTemporaryDir dir;
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        InMemorySecureStore secure;
        // A refused delete only logs this exact warning. The marker is still written, so the wipe
        // does not repeat on the next start.
        secure.failDeletes = true;
        QTest::ignoreMessage(
            QtWarningMsg,
            "LegacyWipe: secure store could not be cleared: delete refused by the test");
        QCOMPARE(await(LegacyWipe(*file, secure).run()), false);
        QCOMPARE(file->readBool(PrefKeys::v2StorageInitialised), std::optional<bool>(true));
    }

    void markerThatCannotBeSavedIsReported() {
        QTemporaryDir dir;
        // A regular file named blocker makes blocker/p.json impossible to create, so saving the
        // markers fails. Both the file layer's warning and the wipe's own warning are expected,
        // and run() still ends with false.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("blocker/p.json")));
        InMemorySecureStore secure;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not save")));
        QTest::ignoreMessage(QtWarningMsg,
                             "LegacyWipe: marker did not persist; the next launch will wipe again");
        QCOMPARE(await(LegacyWipe(*file, secure).run()), false);
    }

    void removedPreferencesFileWipesTheSecureStoreAgain() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        InMemorySecureStore secure;
        {
            auto file = PreferencesFile::open(path);
            await(LegacyWipe(*file, secure).run());
        }
        secure.values.insert(AuthKeys::accessToken, QStringLiteral("signed-in"));
        // Deleting the preferences file removes the markers, so the wipe becomes pending again and
        // clears the token added after the first run.
        QVERIFY(QFile::remove(path));
        auto file = PreferencesFile::open(path);
        QCOMPARE(await(LegacyWipe(*file, secure).run()), false);
        QVERIFY(!secure.values.contains(AuthKeys::accessToken));
    }
};

QTEST_GUILESS_MAIN(TstLegacyWipe)
#include "tst_legacy_wipe.moc"
