import QtQuick
import QtTest
import HomeRig
import Pelmora.Connection
import Pelmora.Home
import Pelmora.Kit

// The home screen over a scripted connection and the program's registrar,
// activation holder, account and unread count: what the connect button does
// in each phase, the status panel's texts, the latency pill, the clock of
// the statistics, the set-up checklist and its rechecks, the identity strip.
Item {
    id: scene
    width: 420
    height: 900
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: homeComponent
        HomeScreen {}
    }

TestCase {
    id: testCase
    name: "HomeScreen"
    when: windowShown

    function init() {
        Rig.reset();
        KitClock.thaw();
    }

    function makeScreen() {
        const screen = createTemporaryObject(homeComponent, scene, { width: 420, height: 900 });
        verify(screen);
        waitForRendering(screen);
        return screen;
    }
    function item(screen, name) {
        const found = findChild(screen, name);
        verify(found, "no item " + name);
        return found;
    }
    function shownText(screen, name) {
        return item(screen, name).text;
    }

    function test_buttonActsOnlyWhereAToggleIsTheUsersChoice_data() {
        return [
            { tag: "off", phase: ConnectionPhase.Off, acts: true },
            { tag: "enrolling", phase: ConnectionPhase.Enrolling, acts: false },
            { tag: "awaiting permission", phase: ConnectionPhase.AwaitingPermission, acts: false },
            { tag: "starting", phase: ConnectionPhase.Starting, acts: false },
            { tag: "connected", phase: ConnectionPhase.Connected, acts: true },
            { tag: "stopping", phase: ConnectionPhase.Stopping, acts: false },
            { tag: "failed", phase: ConnectionPhase.Failed, acts: true }
        ];
    }
    function test_buttonActsOnlyWhereAToggleIsTheUsersChoice(data) {
        const screen = makeScreen();
        Rig.setEngine(data.phase);
        const button = item(screen, "home.connectButton");
        mouseClick(button);
        compare(Rig.toggleCount(), data.acts ? 1 : 0);
        compare(button.Accessible.checked, data.phase === ConnectionPhase.Connected);
        compare(button.Accessible.name, ConnectionFormat.buttonLabel(data.phase));
        compare(shownText(screen, "home.statusTitle"), ConnectionFormat.statusTitle(data.phase));
    }

    function test_enrollingRestsAndHidesTheStrip() {
        const screen = makeScreen();
        Rig.setEngine(ConnectionPhase.Enrolling);
        compare(shownText(screen, "home.statusTitle"), "در حال آماده‌سازی");
        verify(item(screen, "home.resting").visible);
        verify(!item(screen, "home.stats").visible);
        verify(!item(screen, "home.identityStrip").visible);
    }

    function test_connectedShowsLatencyStatsAndTheNoticeBelowThePill() {
        const screen = makeScreen();
        Rig.setEngine(ConnectionPhase.Connected, "", "ویندوز پرسش‌ها را نمی‌فرستد.", 100900, 42, 5000);
        compare(shownText(screen, "home.statusTitle"), "محافظت فعال است");
        compare(shownText(screen, "home.statusDetail"), "از طریق resolver.pelmora.test");
        compare(shownText(screen, "home.pingText"), "۱۰۰ ms");
        const pill = item(screen, "home.pingPill");
        const notice = item(screen, "home.notice");
        verify(notice.shown);
        // Below the pill, once the column has placed them.
        tryVerify(() => notice.mapToItem(screen, 0, 0).y >= pill.mapToItem(screen, 0, 0).y + pill.height);
        tryVerify(() => item(screen, "home.stats").visible && !item(screen, "home.resting").visible);
        compare(shownText(screen, "home.uptime"), "۰۰:۰۵");
    }

    function test_pillColourFollowsTheMilliseconds_data() {
        return [
            { tag: "100.9 ms", us: 100900, text: "۱۰۰ ms", tone: ConnectionFormat.Accent },
            { tag: "250.4 ms", us: 250400, text: "۲۵۰ ms", tone: ConnectionFormat.Warning },
            { tag: "251 ms", us: 251000, text: "۲۵۱ ms", tone: ConnectionFormat.Danger }
        ];
    }
    function test_pillColourFollowsTheMilliseconds(data) {
        const screen = makeScreen();
        Rig.setEngine(ConnectionPhase.Connected, "", "", data.us);
        compare(shownText(screen, "home.pingText"), data.text);
        compare(ConnectionFormat.latencyTone(data.us), data.tone);
    }

    function test_aCaptivePortalOffersItsPageAndCountsDown() {
        const screen = makeScreen();
        Rig.setPortal(PortalStep.Offered);
        const message = item(screen, "home.portal.message");
        const open = item(screen, "home.portal.open");
        const close = item(screen, "home.portal.close");
        verify(message.shown);
        compare(message.message, ConnectionFormat.portalOffer());
        verify(open.visible && !close.visible);
        mouseClick(open);
        compare(Rig.portalOpenCount(), 1);

        // Open: the time left, ticking, and the way back.
        Rig.setPortal(PortalStep.Open, 165000);
        tryVerify(() => message.message === ConnectionFormat.portalOpenText(165000));
        verify(message.message.indexOf("۲:۴۵") >= 0, message.message);
        verify(!open.visible && close.visible);
        tryVerify(() => message.message.indexOf("۲:۴۴") >= 0, 3000);
        mouseClick(close);
        compare(Rig.portalCloseCount(), 1);

        // Without the network's own servers, only the advice.
        Rig.setPortal(PortalStep.Unavailable);
        compare(message.message, ConnectionFormat.portalNoServers());
        verify(!open.visible && !close.visible);

        // No portal: nothing shows, nothing takes room.
        Rig.setPortal(PortalStep.None);
        tryCompare(message, "shown", false);
        verify(!open.visible && !close.visible);
    }

    function test_withoutLatencyThePillTakesNoSpace() {
        const screen = makeScreen();
        Rig.setEngine(ConnectionPhase.Connected);
        const pill = item(screen, "home.pingPill").parent;
        compare(pill.height, 0);
    }

    function test_failedShowsTheWarningThenTheNotice() {
        const screen = makeScreen();
        Rig.setEngine(ConnectionPhase.Failed, "پورت ۵۳ در اختیار برنامهٔ دیگری است.", "");
        const failure = item(screen, "home.failure");
        verify(failure.shown);
        compare(failure.tone, MessageTone.Warning);
        compare(shownText(screen, "home.statusDetail"), "");
    }

    function test_uptimeCrossesTheHour() {
        const screen = makeScreen();
        Rig.setEngine(ConnectionPhase.Connected, "", "", -1, 0, 3599000 - 300);
        tryCompare(item(screen, "home.uptime"), "text", "۵۹:۵۹");
        tryCompare(item(screen, "home.uptime"), "text", "۱:۰۰:۰۰", 2500);
    }

    function test_checklistShowsOnlyWhenNeeded() {
        Rig.setActivation(false, true, true, false);
        const screen = makeScreen();
        const card = item(screen, "home.activation");
        tryVerify(() => Rig.activationCalls() === 1);
        wait(20);
        compare(card.parent.implicitHeight, 0);
        verify(!card.parent.visible);
    }

    function test_checklistStepsForAFreeAccount() {
        Rig.setActivation(true, true, false, false);
        const screen = makeScreen();
        const card = item(screen, "home.activation");
        tryVerify(() => card.parent.visible);
        verify(findChild(screen, "activation.step0").step.done);
        verify(!findChild(screen, "activation.step1").step.done);
        verify(findChild(screen, "activation.step1").step.last);
        verify(!findChild(screen, "activation.step2"));
    }

    function test_connectingRechecksAt6And20SecondsOnce() {
        Rig.setActivation(true, true, false, false);
        const screen = makeScreen();
        tryVerify(() => item(screen, "home.activation").parent.visible);
        KitClock.freeze();
        compare(Rig.activationCalls(), 1);
        Rig.setEngine(ConnectionPhase.Starting);
        Rig.setEngine(ConnectionPhase.Connected);
        Rig.setEngine(ConnectionPhase.Connected, "", "", 90000); // still connected: no new timers
        KitClock.advance(5999);
        compare(Rig.activationCalls(), 1);
        KitClock.advance(1);
        tryVerify(() => Rig.activationCalls() === 2);
        KitClock.advance(14000);
        tryVerify(() => Rig.activationCalls() === 3);
        KitClock.advance(60000);
        wait(20);
        compare(Rig.activationCalls(), 3);
    }

    function test_leavingTheScreenCancelsTheRechecks() {
        Rig.setActivation(true, true, false, false);
        const screen = makeScreen();
        tryVerify(() => item(screen, "home.activation").parent.visible);
        KitClock.freeze();
        Rig.setEngine(ConnectionPhase.Connected);
        screen.destroy();
        wait(0);
        KitClock.advance(30000);
        wait(20);
        compare(Rig.activationCalls(), 1);
    }

    function test_identityStripWhileConnected() {
        const screen = makeScreen();
        Rig.setEngine(ConnectionPhase.Connected);
        const strip = item(screen, "home.identityStrip");
        verify(strip.visible);
        compare(shownText(screen, "home.identityTitle"), "شبکهٔ فعلی");
        compare(shownText(screen, "home.identitySubtitle"), "در حال خواندن وضعیت شبکه…");
        Rig.loadRegistrarStatus();
        tryCompare(item(screen, "home.identitySubtitle"), "text", "۱۹۸.۵۱.۱۰۰.۲۴");
        verify(item(screen, "home.identityRetry").visible);
        Rig.setEngine(ConnectionPhase.Off);
        verify(strip.visible); // a status is held: still shown
    }
}
}
