/*
 * Tests how the desktop window's size is remembered and how the window is set up at start-up,
 * using a real QWindow and a preferences file in a temporary folder. WindowSizeRecorder watches a
 * shown window and writes its size to the file once resizes have stopped for the settle time, but
 * only while the window is in its normal state. configureStartupWindow takes the remembered size
 * and an optional work area, then sets the title, the minimum and the fitted size, centres the
 * window in the work area and shows it unless asked to start hidden. It also attaches a recorder,
 * so later resizes reach the same file.
 */
#include "core/storage/preferences_file.h"
#include "features/shell/window_geometry.h"
#include "features/shell/window_size_recorder.h"
#include "features/shell/window_startup.h"

#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using namespace pelmora;
using namespace std::chrono_literals;

namespace {

/// Short enough to keep the test quick, long enough that a burst of
/// resizes from one test step falls inside it.
constexpr std::chrono::milliseconds kSettle = 60ms;

/// A preferences file in a temporary folder.
struct Prefs {
    QTemporaryDir dir;
    // dir is declared before file, so it is built first and its path exists when this initializer
    // runs; members are destroyed in reverse, so the file goes before its folder.
    std::unique_ptr<PreferencesFile> file =
        PreferencesFile::open(dir.filePath(QStringLiteral("prefs.json")));

    std::optional<QSizeF> remembered() const { return WindowGeometry::readRemembered(*file); }
};

} // namespace

class TstDesktopWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeIsRememberedOnlyInTheNormalState_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void sizeIsRememberedOnlyInTheNormalState() {
        QFETCH(Qt::WindowState, state);
        Prefs prefs;
        QWindow window;
        window.resize(420, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Attached only after the window is exposed. The test keeps no pointer to it and only
        // watches the file.
        new WindowSizeRecorder(window, *prefs.file, kSettle);

        window.setWindowState(state);
        QTRY_VERIFY(window.windowStates() & state);
        window.resize(700, 500);
        // Five settle periods, which is far more than a save would need, so an empty file here
        // shows the maximised or full-screen size was never stored.
        QTest::qWait(int(kSettle.count()) * 5);
        QCOMPARE(prefs.remembered(), std::nullopt);

        window.setWindowState(Qt::WindowNoState);
        window.resize(460, 680);
        // Back in the normal state the next resize is stored, which shows the recorder kept
        // watching.
        QTRY_COMPARE(prefs.remembered(), std::optional(QSizeF(460, 680)));
    }

    void aBurstOfResizesIsRememberedOnceItSettles() {
        Prefs prefs;
        QWindow window;
        window.resize(420, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A one-second settle time, so four resizes 50 ms apart, about 200 ms in all, each start
        // the wait again before it ends.
        new WindowSizeRecorder(window, *prefs.file, 1000ms);

        for (int step = 1; step <= 4; ++step) {
            window.resize(420 + step * 10, 640 + step * 10);
            QTest::qWait(50); // each resize comes before the previous one settled
            QCOMPARE(prefs.remembered(), std::nullopt);
        }
        // Only the last size of the burst is stored: 420 + 4 × 10 = 460 and 640 + 4 × 10 = 680.
        QTRY_COMPARE(prefs.remembered(), std::optional(QSizeF(460, 680)));
    }

    void startUpSizesCentresAndShows_data() {
        QTest::addColumn<QVariant>("remembered");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<bool>("startHidden");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        const QVariant none;
        // The work area is 700 × 500 at (100, 50). Fitting takes 12 from each side, giving 676 ×
        // 476, placed at 100 + (700 − 676) / 2 = 112 and 50 + 12 = 62. The minimum height falls
        // from 620 to 476 because it may not exceed the fitted height.
        QTest::newRow("remembered, fitted to a small screen")
            << QVariant(QSizeF(2000, 1400)) << QRect(100, 50, 700, 500) << false
            << QRect(112, 62, 676, 476) << QSize(380, 476);
        // With nothing remembered the default 420 × 760 is used, and its height is cut to 728 − 24
        // = 704. Centring gives x = (1366 − 420) / 2 = 473 and y = 12.
        QTest::newRow("nothing remembered") << none << QRect(0, 0, 1366, 728) << false
                                            << QRect(473, 12, 420, 704) << QSize(380, 620);
        // 500 × 650 fits inside 1000 × 700 less the margin, so it is kept and centred at (250, 25)
        // while the window stays hidden.
        QTest::newRow("hidden") << QVariant(QSizeF(500, 650)) << QRect(0, 0, 1000, 700) << true
                                << QRect(250, 25, 500, 650) << QSize(380, 620);
    }
    void startUpSizesCentresAndShows() {
        QFETCH(QVariant, remembered);
        QFETCH(QRect, workArea);
        QFETCH(bool, startHidden);
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        Prefs prefs;
        // An invalid variant writes nothing, so the file stays empty.
        if (remembered.isValid())
            WindowGeometry::remember(*prefs.file, remembered.toSizeF());
        QWindow window;

        configureStartupWindow(window, *prefs.file, workArea, startHidden);

        QCOMPARE(window.title(), QStringLiteral("Pelmora DNS"));
        QCOMPARE(window.minimumSize(), minimum);
        QCOMPARE(window.size(), geometry.size());
        QCOMPARE(window.position(), geometry.topLeft());
        QCOMPARE(window.isVisible(), !startHidden);
        // The window keeps the system's frame.
        QVERIFY(!(window.flags() & Qt::FramelessWindowHint));
    }

    void startUpWithoutAWorkAreaLeavesTheSizeUnfitted() {
        Prefs prefs;
        WindowGeometry::remember(*prefs.file, QSizeF(300, 500));
        QWindow window;
        // With no work area the stored 300 × 500 is kept as it is, and the minimum drops to match
        // it instead of raising the size.
        configureStartupWindow(window, *prefs.file, std::nullopt, true);
        QCOMPARE(window.size(), QSize(300, 500));
        QCOMPARE(window.minimumSize(), QSize(300, 500));
    }

    void startUpAttachesTheRecorder() {
        Prefs prefs;
        QWindow window;
        configureStartupWindow(window, *prefs.file, QRect(0, 0, 800, 600), false);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(500, 560);
        // No recorder is created here, so this size can only be stored by the one
        // configureStartupWindow attached.
        QTRY_COMPARE(prefs.remembered(), std::optional(QSizeF(500, 560)));
    }
};

QTEST_MAIN(TstDesktopWindow)
#include "tst_desktop_window.moc"
