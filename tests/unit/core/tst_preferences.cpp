/*
 * Tests the typed Preferences value, PreferencesStore's mapping of it onto a PreferencesFile, and
 * PreferencesController's change notification. Reads fall back to defaults for missing or unknown
 * stored values, and copyWith builds modified copies that compare by value. The controller emits
 * stateChanged at once, and the file is saved only when the state actually changed.
 */
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_controller.h"
#include "core/storage/preferences_file.h"
#include "tests/support/async_test.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using test::await;

class TstPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyStoreGivesTheDefaults() {
        QTemporaryDir dir;
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        const Preferences p = PreferencesStore(*file).read();
        QCOMPARE(p.themeMode(), ThemeMode::system);
        QVERIFY(!p.connectOnLaunch());
        QVERIFY(p.notifyConnection());
        QVERIFY(p.notifyAccount());
        QVERIFY(p.closeToTray());
        QVERIFY(!p.startMinimised());
        QVERIFY(!p.launchAtStartup());
        // Comparing with a default-constructed Preferences ties the store's fallbacks to the
        // type's own defaults.
        QCOMPARE(p, Preferences());
    }

    void themeModeNames_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ThemeMode>("mode");
        QTest::newRow("light") << "light" << ThemeMode::light;
        QTest::newRow("dark") << "dark" << ThemeMode::dark;
        QTest::newRow("system") << "system" << ThemeMode::system;
        // Name matching is case-sensitive: a capitalised or unknown name falls back to system, the
        // same as a missing key.
        QTest::newRow("capitalised") << "Dark" << ThemeMode::system;
        QTest::newRow("other word") << "night" << ThemeMode::system;
    }
    void themeModeNames() {
        QFETCH(QString, stored);
        QFETCH(ThemeMode, mode);
        QTemporaryDir dir;
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        file->setString(PrefKeys::themeMode, stored);
        QCOMPARE(PreferencesStore(*file).read().themeMode(), mode);
    }

    void copyWithChangesOnlyTheNamedFields() {
        const Preferences base;
        const Preferences next =
            base.copyWith({.themeMode = ThemeMode::dark, .closeToTray = false});
        QCOMPARE(next.themeMode(), ThemeMode::dark);
        QVERIFY(!next.closeToTray());
        QCOMPARE(next.copyWith({.themeMode = ThemeMode::system, .closeToTray = true}), base);
        QVERIFY(next != base);
        QCOMPARE(qHash(base.copyWith({})), qHash(base));
    }

    void writeStoresAllSevenKeysAndReadsBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        // Every field differs from its default, so any key that was not written would read back as
        // the default and fail the final comparison.
        const Preferences p = Preferences().copyWith({.themeMode = ThemeMode::light,
                                                      .connectOnLaunch = true,
                                                      .notifyConnection = false,
                                                      .notifyAccount = false,
                                                      .closeToTray = false,
                                                      .startMinimised = true,
                                                      .launchAtStartup = true});
        {
            auto file = PreferencesFile::open(path);
            await(PreferencesStore(*file).write(p));
        }
        auto file = PreferencesFile::open(path);
        // The theme is stored as its lowercase name.
        QCOMPARE(file->readString(PrefKeys::themeMode),
                 std::optional<QString>(QStringLiteral("light")));
        QCOMPARE(PreferencesStore(*file).read(), p);
    }

    void controllerUpdateNotifiesAndWritesOnlyOnChange() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        auto file = PreferencesFile::open(path);
        // Braces avoid the most vexing parse: with parentheses this line would declare a function
        // taking a PreferencesStore pointer named file.
        PreferencesController controller{PreferencesStore(*file)};
        QSignalSpy changed(&controller, &PreferencesController::stateChanged);
        QSignalSpy saves(file.get(), &PreferencesFile::saveFinished);

        // Updating to the state it already holds emits nothing and saves nothing, so the file is
        // never created.
        await(controller.update(Preferences()));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(saves.count(), 0);
        QVERIFY(!QFile::exists(path));

        controller.setConnectOnLaunch(true);
        // The state changes at once; the write follows.
        QCOMPARE(changed.count(), 1);
        QVERIFY(controller.state().connectOnLaunch());
        await(file->flush()); // lets the background write finish too
        QCOMPARE(saves.count(), 1);
        QCOMPARE(PreferencesFile::open(path)->readBool(PrefKeys::connectOnLaunch),
                 std::optional<bool>(true));

        // Setting a value it already holds emits no second stateChanged.
        controller.setConnectOnLaunch(true);
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TstPreferences)
#include "tst_preferences.moc"
