/*
 * Tests PreferencesFile, a typed key-value store saved as JSON. Values live in memory, reads see
 * writes at once, and flush() or saveNow() write them to disk. The data rows show the layout: an
 * object with a format number and a values object that wraps each value in a type tag. On open, a
 * file that fails any check is moved aside under a fresh name and the store starts empty. A failed
 * save leaves memory unchanged and is reported to the caller, and a child process killed mid-save
 * checks that the file left behind is each time a complete save.
 */
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "tests/support/async_test.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using test::await;

namespace {
// A key not in PrefKeys, showing that unregistered names are stored too.
const QLatin1StringView kCustom{"test_custom_key"};

// Gives an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class TstPreferencesFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typesSurviveASaveAndReopen() {
        QTemporaryDir dir;
        // The prefs subdirectory does not exist yet, so the save must create it.
        const QString path = dir.filePath(QStringLiteral("prefs/preferences.json"));
        {
            auto file = PreferencesFile::open(path);
            file->setBool(PrefKeys::connectOnLaunch, true);
            // 9007199254740991 is 2^53 − 1, the largest integer a double holds exactly; it checks
            // that integers of that size round-trip unchanged.
            file->setInt(PrefKeys::successfulConnects, 9007199254740991LL);
            file->setDouble(PrefKeys::windowWidth, 800.0);
            file->setString(PrefKeys::themeMode, QStringLiteral("dark"));
            file->setString(kCustom, QStringLiteral("پلمورا"));
            // Reads see writes at once, before the save.
            QCOMPARE(file->readBool(PrefKeys::connectOnLaunch), std::optional<bool>(true));
            await(file->flush());
        }
        auto file = PreferencesFile::open(path);
        // A file that read cleanly is not set aside.
        QVERIFY(!file->setAsidePath());
        QCOMPARE(file->readBool(PrefKeys::connectOnLaunch), std::optional<bool>(true));
        QCOMPARE(file->readInt(PrefKeys::successfulConnects),
                 std::optional<qint64>(9007199254740991LL));
        // A whole-number double stays a double, not an integer.
        QCOMPARE(file->readDouble(PrefKeys::windowWidth), std::optional<double>(800.0));
        QVERIFY(!file->readInt(PrefKeys::windowWidth));
        QCOMPARE(file->readString(kCustom), std::optional<QString>(QStringLiteral("پلمورا")));
        // Asking for another type than the one stored gives none.
        QVERIFY(!file->readString(PrefKeys::connectOnLaunch));
        QVERIFY(!file->readBool(PrefKeys::themeMode));
    }

    void removeAndClearReachTheDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        {
            auto file = PreferencesFile::open(path);
            file->setBool(PrefKeys::introPending, true);
            file->setBool(PrefKeys::closeToTray, false);
            // The key is removed before the flush, so it never reaches disk. closeToTray set to
            // false checks that a false bool is written rather than dropped.
            file->remove(PrefKeys::introPending);
            await(file->flush());
        }
        {
            auto file = PreferencesFile::open(path);
            QVERIFY(!file->contains(PrefKeys::introPending));
            QCOMPARE(file->readBool(PrefKeys::closeToTray), std::optional<bool>(false));
            // clear() empties the whole store, and the flush carries that to disk.
            file->clear();
            await(file->flush());
        }
        QVERIFY(!PreferencesFile::open(path)->contains(PrefKeys::closeToTray));
    }

    void unreadableFileIsKeptAsideAndStoreOpensEmpty_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("\x00\xff\x13 not json at all", 20);
        QTest::newRow("truncated")
            << QByteArray(R"({"format": 1, "values": {"pref_close_to_tray": {"bool": tr)");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("array") << QByteArray("[1, 2]");
        QTest::newRow("unknown format") << QByteArray(R"({"format": 7, "values": {}})");
        // A registered key must carry its registered type; pref_close_to_tray must hold a bool.
        QTest::newRow("registered key with wrong type")
            << QByteArray(R"({"format": 1, "values": {"pref_close_to_tray": {"string": "yes"}}})");
        // For an unregistered key, the tag must still agree with the JSON type of the value.
        QTest::newRow("tag and value disagree")
            << QByteArray(R"({"format": 1, "values": {"test_custom_key": {"int": "12"}}})");
        QTest::newRow("fractional integer")
            << QByteArray(R"({"format": 1, "values": {"successful_connects": {"int": 1.5}}})");
        QTest::newRow("untagged value")
            << QByteArray(R"({"format": 1, "values": {"pref_close_to_tray": true}})");
    }
    void unreadableFileIsKeptAsideAndStoreOpensEmpty() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        writeAll(path, content);

        auto file = PreferencesFile::open(path);
        // The bytes are moved, not rewritten: the set-aside copy matches the input exactly and the
        // original path is gone.
        QVERIFY(file->setAsidePath().has_value());
        QVERIFY(file->setAsidePath()->startsWith(path + QStringLiteral(".unreadable-")));
        QCOMPARE(readAll(*file->setAsidePath()), content);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!file->contains(PrefKeys::closeToTray));

        // The store works normally afterwards.
        file->setBool(PrefKeys::closeToTray, false);
        await(file->flush());
        QCOMPARE(PreferencesFile::open(path)->readBool(PrefKeys::closeToTray),
                 std::optional<bool>(false));
    }

    void secondUnreadableFileDoesNotOverwriteTheFirst() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        writeAll(path, "first");
        const auto first = PreferencesFile::open(path)->setAsidePath();
        writeAll(path, "second");
        const auto second = PreferencesFile::open(path)->setAsidePath();
        // Each set-aside gets its own name, so the second unreadable file does not replace the
        // first.
        QVERIFY(first && second && *first != *second);
        QCOMPARE(readAll(*first), QByteArray("first"));
        QCOMPARE(readAll(*second), QByteArray("second"));
    }

    void failedSaveIsReportedToTheWaiter() {
        // A path below a regular file can never be created.
        QTemporaryDir dir;
        writeAll(dir.filePath(QStringLiteral("blocker")), "x");
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("blocker/p.json")));
        file->setBool(PrefKeys::closeToTray, false);
        // await rethrows the failed save as PreferencesWriteError.
        QVERIFY_THROWS_EXCEPTION(PreferencesWriteError, await(file->flush()));
        // Memory keeps the value; a later flush tries again and fails again.
        QCOMPARE(file->readBool(PrefKeys::closeToTray), std::optional<bool>(false));
        QVERIFY_THROWS_EXCEPTION(PreferencesWriteError, await(file->flush()));
        // saveNow returns a value here too, since the path still cannot be written.
        QVERIFY(file->saveNow().has_value());
    }

    void writerKilledMidSaveNeverLeavesAHalfWrittenFile() {
        // The writer is a separate program named by this variable. The checks below expect it to
        // save, again and again to the given path, a round counter and a 200000-character string
        // of one letter.
        const QString writer = qEnvironmentVariable("PELMORA_PREFS_WRITER");
        QVERIFY2(!writer.isEmpty(), "PELMORA_PREFS_WRITER is not set");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        for (int attempt = 0; attempt < 6; ++attempt) {
            QProcess child;
            child.start(writer, {path});
            QVERIFY(child.waitForStarted());
            // The checks need a complete save to exist by the time the child first produces
            // output, so this wait also covers that first save.
            QVERIFY(child.waitForReadyRead(10000));
            // The kill comes later on each attempt (30, 67, 104, 141, 178, then 215 ms) so that it
            // lands at different points of a save.
            QTest::qWait(30 + attempt * 37);
            child.kill(); // SIGKILL: no chance to finish a save
            QVERIFY(child.waitForFinished());

            auto file = PreferencesFile::open(path);
            QVERIFY2(!file->setAsidePath(), "the file was left unreadable");
            const auto round = file->readInt(PrefKeys::successfulConnects);
            const auto text = file->readString(PrefKeys::socialAccountsCache);
            QVERIFY(round && text);
            QCOMPARE(text->size(), 200000);
            // The letter must match the counter from the same save: round 27 gives 'a' + 1 = 'b'.
            // A file mixing pieces of two saves fails here.
            QCOMPARE(text->at(0), QChar(u'a' + char16_t(*round % 26)));
            QCOMPARE(text->count(text->at(0)), 200000);
        }
    }
};

QTEST_GUILESS_MAIN(TstPreferencesFile)
#include "tst_preferences_file.moc"
