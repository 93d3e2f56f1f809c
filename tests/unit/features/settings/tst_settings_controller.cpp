// The launch-at-start-up switch against a start-up entry without a system:
// the stored flag follows the entry when the section is built, and a change
// is busy while the system is asked, stored only when the system took it,
// and otherwise leaves the switch as it was with the failure shown.
#include "core/storage/preferences_controller.h"
#include "core/storage/preferences_file.h"
#include "core/storage/preferences_store.h"
#include "features/settings/settings_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_windows_startup.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace pelmora;

class TstSettingsController : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesFile> m_file;
    std::unique_ptr<PreferencesController> m_preferences;
    std::unique_ptr<test::FakeWindowsStartup> m_startup;
    std::unique_ptr<SettingsController> m_settings;

    void start(bool stored, bool registered) {
        m_file = PreferencesFile::open(m_dir.filePath(QStringLiteral("preferences.json")));
        m_file->clear();
        m_preferences = std::make_unique<PreferencesController>(PreferencesStore(*m_file));
        test::await(
            m_preferences->update(m_preferences->state().copyWith({.launchAtStartup = stored})));
        m_startup = std::make_unique<test::FakeWindowsStartup>();
        m_startup->enabled = registered;
        m_settings = std::make_unique<SettingsController>(*m_preferences, *m_startup);
    }

private Q_SLOTS:
    // Every change reaches the disk before the next case replaces the file:
    // a save still waited for when the file goes would never finish.
    void cleanup() {
        if (!m_file)
            return;
        QTRY_VERIFY(!m_settings || !m_settings->startupBusy()); // a change still under way
        QTest::qWait(50); // a reconciliation's change reaches the preferences
        test::await(m_file->flush());
        QTest::qWait(50); // and the saves waited for resume
    }

    void reconcile_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("registered");
        QTest::newRow("both off") << false << false;
        QTest::newRow("both on") << true << true;
        QTest::newRow("the entry exists, the flag is off") << false << true;
        QTest::newRow("the entry is gone, the flag is on") << true << false;
    }
    void reconcile() {
        QFETCH(bool, stored);
        QFETCH(bool, registered);
        start(stored, registered);
        m_settings->reconcileStartup();
        QCOMPARE(m_settings->launchAtStartup(), registered);
        QCOMPARE(m_preferences->state().launchAtStartup(), registered);
        QCOMPARE(m_startup->changes, 0);
    }

    void change_data() {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("the system takes it") << false;
        QTest::newRow("the system refuses") << true;
    }
    void change() {
        QFETCH(bool, refuse);
        start(false, false);
        m_startup->refuse = refuse;
        m_startup->hold = true;

        m_settings->setLaunchAtStartup(true);
        QVERIFY(m_settings->startupBusy());
        QVERIFY(!m_settings->launchAtStartup());
        // A second change while one runs is ignored.
        m_settings->setLaunchAtStartup(true);
        QCOMPARE(m_startup->changes, 1);

        m_startup->release();
        QTRY_VERIFY(!m_settings->startupBusy());
        QCOMPARE(m_settings->launchAtStartup(), !refuse);
        QCOMPARE(m_startup->enabled, !refuse);
        QCOMPARE(m_settings->startupFailed(), refuse);

        // Building the section again forgets the failure.
        m_settings->reconcileStartup();
        QVERIFY(!m_settings->startupFailed());
    }
};

QTEST_GUILESS_MAIN(TstSettingsController)
#include "tst_settings_controller.moc"
