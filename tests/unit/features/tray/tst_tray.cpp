// The tray's view of each engine state, and the tray controller over a
// recording icon: what it sets on the icon and when, its menu's choices,
// the close button and the quit.
#include "features/tray/tray.h"
#include "features/tray/tray_texts.h"
#include "features/tray/tray_view.h"
#include "tests/support/recording_tray_icon.h"

#include <QCoro/QCoroSignal>
#include <QtTest>

using namespace pelmora;
using test::RecordingTrayIcon;

namespace {

EngineState inPhase(ConnectionPhase phase, std::optional<QString> host = std::nullopt) {
    return EngineState().copyWith({.phase = phase, .dohHost = std::move(host)});
}

QString tip(const QString& ending) {
    return QStringLiteral("Pelmora DNS — ") + ending;
}

/// Ends a quit under way when told to.
class QuitEnds : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ended();
};

/// The tray over a recording icon, with every action it can take recorded.
struct Scene {
    RecordingTrayIcon icon;
    QStringList actions;
    bool closeToTray = true;
    int quitsStarted = 0;
    /// A quit runs until this fires (then gives up, as when the program stays).
    QuitEnds quitEnds;
    std::unique_ptr<Tray> tray;

    Scene() {
        Tray::Actions a{
            .showWindow = [this] { actions << QStringLiteral("showWindow"); },
            .hideWindow = [this] { actions << QStringLiteral("hideWindow"); },
            .openSettings = [this] { actions << QStringLiteral("openSettings"); },
            .toggle = [this] { actions << QStringLiteral("toggle"); },
            .quit = [this]() -> QCoro::Task<void> {
                ++quitsStarted;
                co_await qCoro(&quitEnds, &QuitEnds::ended);
            },
            .closeToTray = [this] { return closeToTray; },
        };
        tray = std::make_unique<Tray>(icon, std::move(a));
    }
    /// Ends a quit under way; the sequence resumes on the event loop.
    void endQuit() {
        Q_EMIT quitEnds.ended();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TstTray : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void viewByPhase_data() {
        QTest::addColumn<EngineState>("state");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<bool>("enabled");
        const QString connecting = TrayTexts::connecting();
        QTest::newRow("connected through a host")
            << inPhase(ConnectionPhase::connected, QStringLiteral("dns.example"))
            << TrayView::kConnectedIcon << tip(QStringLiteral("از طریق dns.example"))
            << QStringLiteral("قطع اتصال") << true;
        QTest::newRow("connected without a host")
            << inPhase(ConnectionPhase::connected) << TrayView::kConnectedIcon
            << tip(QStringLiteral("محافظت فعال است")) << QStringLiteral("قطع اتصال") << true;
        QTest::newRow("failed") << EngineState::failed(EngineFault::unknown, QStringLiteral("x"))
                                << TrayView::kFailedIcon << tip(QStringLiteral("اتصال برقرار نشد"))
                                << QStringLiteral("تلاش دوباره") << true;
        for (const auto phase : {ConnectionPhase::enrolling, ConnectionPhase::awaitingPermission,
                                 ConnectionPhase::starting}) {
            QTest::addRow("connecting (%d)", int(phase))
                << inPhase(phase) << TrayView::kOffIcon << tip(QStringLiteral("در حال اتصال…"))
                << QStringLiteral("در حال اتصال…") << false;
        }
        QTest::newRow("stopping") << inPhase(ConnectionPhase::stopping) << TrayView::kOffIcon
                                  << tip(QStringLiteral("در حال قطع…"))
                                  << QStringLiteral("در حال قطع…") << false;
        QTest::newRow("off") << EngineState() << TrayView::kOffIcon << tip(QStringLiteral("خاموش"))
                             << QStringLiteral("اتصال") << true;
    }
    void viewByPhase() {
        QFETCH(EngineState, state);
        QFETCH(QString, icon);
        QFETCH(QString, tooltip);
        QFETCH(QString, toggle);
        QFETCH(bool, enabled);
        QCOMPARE(TrayView::of(state), TrayView(icon, tooltip, toggle, enabled));
        // The icon shows the same: its picture, hover text and menu.
        Scene s;
        s.tray->start(state);
        QCOMPARE(s.icon.icon, icon);
        QCOMPARE(s.icon.toolTip, tooltip);
        QCOMPARE(s.icon.menu,
                 (QList<TrayMenuItem>{
                     TrayMenuItem::item(QStringLiteral("toggle"), toggle, enabled),
                     TrayMenuItem::separatorLine(),
                     TrayMenuItem::item(QStringLiteral("open"), QStringLiteral("باز کردن پنجره")),
                     TrayMenuItem::item(QStringLiteral("settings"), QStringLiteral("تنظیمات")),
                     TrayMenuItem::separatorLine(),
                     TrayMenuItem::item(QStringLiteral("quit"), QStringLiteral("خروج و قطع اتصال")),
                 }));
        QVERIFY(s.icon.visible);
    }

    // The engine republishes its state often; the icon changes only with
    // what it shows, in the order picture, hover text, menu.
    void touchesTheIconOnlyWhenTheViewChanges() {
        Scene s;
        const EngineState connected =
            inPhase(ConnectionPhase::connected, QStringLiteral("a.example"));
        s.tray->start(EngineState());
        s.tray->stateChanged(connected);
        s.icon.calls.clear();
        s.tray->stateChanged(connected.copyWith({.queriesAnswered = 40,
                                                 .queriesBlocked = 3,
                                                 .latency = std::chrono::microseconds(1500)}));
        s.tray->start(connected); // a second start changes nothing either
        QCOMPARE(s.icon.calls, QStringList());
        s.tray->stateChanged(connected.copyWith({.dohHost = QStringLiteral("b.example")}));
        QCOMPARE(s.icon.calls, (QStringList{QStringLiteral("setIcon"), QStringLiteral("setToolTip"),
                                            QStringLiteral("setMenu")}));
        QCOMPARE(s.icon.toolTip, tip(QStringLiteral("از طریق b.example")));
    }

    // A first view that could not be set is tried again whole by the next
    // state; a later failure keeps the last picture until the next change.
    void retriesOnlyAFailedFirstView() {
        Scene s;
        s.icon.failPictures = true;
        s.tray->start(EngineState());
        QVERIFY(!s.tray->shown().has_value());
        s.icon.failPictures = false;
        s.tray->stateChanged(EngineState().copyWith({.queriesAnswered = 1}));
        QCOMPARE(s.icon.icon, TrayView::kOffIcon);
        QCOMPARE(s.icon.toolTip, tip(QStringLiteral("خاموش")));

        s.icon.failPictures = true;
        s.tray->stateChanged(inPhase(ConnectionPhase::starting));
        s.icon.failPictures = false;
        s.icon.calls.clear();
        s.tray->stateChanged(inPhase(ConnectionPhase::starting).copyWith({.queriesAnswered = 2}));
        QCOMPARE(s.icon.calls, QStringList());
        s.tray->stateChanged(inPhase(ConnectionPhase::connected));
        QCOMPARE(s.icon.icon, TrayView::kConnectedIcon);
    }

    void menuAndClicks_data() {
        QTest::addColumn<EngineState>("state");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("actions");
        const QString show = QStringLiteral("showWindow");
        QTest::newRow("toggle while off")
            << EngineState() << QStringLiteral("toggle") << QStringList{QStringLiteral("toggle")};
        QTest::newRow("toggle while connected")
            << inPhase(ConnectionPhase::connected) << QStringLiteral("toggle")
            << QStringList{QStringLiteral("toggle")};
        QTest::newRow("toggle greyed out while connecting")
            << inPhase(ConnectionPhase::starting) << QStringLiteral("toggle") << QStringList();
        QTest::newRow("toggle greyed out while disconnecting")
            << inPhase(ConnectionPhase::stopping) << QStringLiteral("toggle") << QStringList();
        QTest::newRow("open") << EngineState() << QStringLiteral("open") << QStringList{show};
        QTest::newRow("settings") << EngineState() << QStringLiteral("settings")
                                  << QStringList{show, QStringLiteral("openSettings")};
        QTest::newRow("left click") << EngineState() << QString() << QStringList{show};
    }
    void menuAndClicks() {
        QFETCH(EngineState, state);
        QFETCH(QString, key);
        QFETCH(QStringList, actions);
        Scene s;
        s.tray->start(state);
        if (key.isEmpty())
            s.icon.click();
        else
            s.icon.choose(key);
        // A stale choice of a greyed-out item is refused by the tray too.
        if (key == QLatin1String("toggle") && actions.isEmpty())
            Q_EMIT s.icon.itemChosen(key);
        QCOMPARE(s.actions, actions);
    }

    void closeButton_data() {
        QTest::addColumn<bool>("closeToTray");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<bool>("hides");
        QTest::newRow("close to tray") << true << true << true;
        QTest::newRow("close to tray off") << false << true << false;
        // An icon nobody can see cannot bring the window back.
        QTest::newRow("no notification area") << true << false << false;
    }
    void closeButton() {
        QFETCH(bool, closeToTray);
        QFETCH(bool, trayAvailable);
        QFETCH(bool, hides);
        Scene s;
        s.closeToTray = closeToTray;
        s.icon.available = trayAvailable;
        s.tray->start(inPhase(ConnectionPhase::connected));
        s.tray->closeRequested();
        QCOMPARE(s.actions, hides ? QStringList{QStringLiteral("hideWindow")} : QStringList());
        QCOMPARE(s.quitsStarted, hides ? 0 : 1);
        s.endQuit();
    }

    // A hidden start on a desktop without a notification area would leave
    // nothing to reach the program by.
    void hiddenStartWithoutTrayShowsTheWindow() {
        Scene s;
        s.icon.available = false;
        s.tray->start(EngineState(), true);
        QCOMPARE(s.actions, QStringList{QStringLiteral("showWindow")});
    }

    void quitChosenTwiceRunsOnce() {
        Scene s;
        s.tray->start(inPhase(ConnectionPhase::connected));
        QVERIFY(s.icon.choose(QStringLiteral("quit")));
        QVERIFY(s.icon.choose(QStringLiteral("quit")));
        s.tray->closeRequested();
        QCOMPARE(s.quitsStarted, 1);
        // The sequence gave up (the program stays): the next quit runs again.
        s.endQuit();
        QVERIFY(s.icon.choose(QStringLiteral("quit")));
        QCOMPARE(s.quitsStarted, 2);
        s.endQuit();
    }

    void disposeRemovesTheIconOnce() {
        Scene s;
        s.tray->dispose(); // not started: nothing to remove
        QCOMPARE(s.icon.calls, QStringList());
        s.tray->start(EngineState());
        s.tray->dispose();
        QVERIFY(!s.icon.visible);
        s.icon.calls.clear();
        s.tray->stateChanged(inPhase(ConnectionPhase::connected));
        s.icon.click();
        s.tray->dispose();
        QCOMPARE(s.icon.calls, QStringList());
        QCOMPARE(s.actions, QStringList());
    }
};

QTEST_GUILESS_MAIN(TstTray)
#include "tst_tray.moc"
