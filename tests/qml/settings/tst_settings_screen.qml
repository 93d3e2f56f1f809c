import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Settings
import Pelmora.Tokens
import SettingsRig

// The settings screen over the program's controllers: the diagnostics card
// for an engine that is off, connected and failed; the crash note and its
// clearing; copying the report (clipboard and snack); the theme choice; a
// refused change of the start-up switch.
Item {
    id: scene
    width: 420
    height: 2000
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        SettingsScreen {
            width: 420
            height: 2000
        }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    TestCase {
        id: t
        name: "SettingsScreen"
        when: windowShown

        property Item screen: null

        function init() {
            Rig.reset();
            snacks.clear();
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            waitForRendering(screen);
        }

        function fact(name) {
            return findChild(screen, "diagnostics." + name);
        }
        /// The first pressable under `item` whose label is `label`.
        function pressable(item, label) {
            const children = item.children ?? [];
            for (let i = 0; i < children.length; ++i) {
                if (children[i].semanticLabel === label)
                    return children[i];
                const found = pressable(children[i], label);
                if (found !== null)
                    return found;
            }
            return null;
        }

        function test_offEngine() {
            compare(fact("phase").value, "خاموش");
            compare(fact("fault").visible, false);
            compare(fact("server").value, "—");
            compare(fact("localAddress").visible, false);
            compare(fact("system").visible, true);
            compare(fact("message").visible, false);
            compare(fact("crash").visible, false);
            // Three facts before the system row: phase, server and nothing else.
            const shownAbove = ["phase", "fault", "server", "localAddress"]
                .filter(name => fact(name).visible);
            compare(shownAbove, ["phase", "server"]);
        }

        function test_connectedShowsServerAndAddress() {
            Rig.setConnected("doh.pelmora.example", "127.0.0.2");
            compare(fact("phase").value, "وصل");
            compare(fact("server").value, "doh.pelmora.example");
            compare(fact("localAddress").visible, true);
            compare(fact("localAddress").value, "127.0.0.2");
        }

        function test_failedShowsFaultAndMessage() {
            Rig.setFailed("portInUse", "پورت ۵۳ را برنامهٔ دیگری گرفته است.");
            compare(fact("phase").value, "ناموفق");
            compare(fact("fault").visible, true);
            compare(fact("fault").value, "پورت DNS اشغال است");
            verify(Qt.colorEqual(fact("fault").valueColor, Theme.colors.danger));
            compare(fact("message").visible, true);
            compare(fact("message").text, "پورت ۵۳ را برنامهٔ دیگری گرفته است.");
        }

        function test_clearRemovesTheCrashNote() {
            Rig.setCrash("app error at 2026-01-02T03:04:05.678\nboom");
            compare(fact("crash").visible, true);
            compare(fact("crashRecord").text, "app error at 2026-01-02T03:04:05.678\nboom");

            mouseClick(fact("clearCrash"));
            tryCompare(fact("crash"), "visible", false);

            mouseClick(fact("copy"));
            verify(Rig.copied().indexOf("last fault") < 0);
        }

        function test_copyReport() {
            mouseClick(fact("copy"));
            compare(Rig.copied(), "phase: off\nfault: none\nresolver: none\n"
                    + "platform: windows 10.0.22631\nversion: 1.4.0+52\nchannel: direct\n");
            compare(snacks.count, 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Success);
            compare(snacks.signalArguments[0][1], "گزارش کپی شد.");

            Rig.setCrash("ui error at 2026-01-02T03:04:05.678\nbad");
            Rig.setFailed("notEnrolled", "ثبت نشد");
            mouseClick(fact("copy"));
            compare(Rig.copied(), "phase: failed\nfault: notEnrolled\nresolver: none\n"
                    + "platform: windows 10.0.22631\nversion: 1.4.0+52\nchannel: direct\n"
                    + "--- last fault ---\nui error at 2026-01-02T03:04:05.678\nbad\n");
        }

        function test_themeChoice_data() {
            return [
                { tag: "dark", label: "تاریک", stored: "dark", mode: ThemeMode.Dark },
                { tag: "light", label: "روشن", stored: "light", mode: ThemeMode.Light },
                { tag: "system", label: "سیستم", stored: "system", mode: ThemeMode.System }
            ];
        }
        function test_themeChoice(data) {
            const theme = findChild(screen, "settings.theme");
            if (data.mode === ThemeMode.System)
                mouseClick(pressable(theme, "تاریک"));
            mouseClick(pressable(theme, data.label));
            compare(SettingsController.themeMode, data.mode);
            compare(theme.selected, data.mode);
            tryVerify(() => Rig.storedTheme() === data.stored);
        }

        function test_refusedStartupChange() {
            Rig.refuseStartup(true);
            const tile = findChild(screen, "settings.launchAtStartup");
            mouseClick(tile);
            tryCompare(tile, "busy", false);
            compare(tile.value, false);
            compare(tile.subtitle, "ویندوز اجازهٔ این تنظیم را نداد. برنامه را دوباره اجرا کنید.");
        }
    }
}
