import QtQuick
import QtTest
import Pelmora.Kit

// VButton: pressable only with an action and while not busy; busy with an
// action it is announced as "در حال انجام… " and its label, busy without
// one by its plain label; with reduced motion the content swaps at once.
Item {
    id: scene
    width: 400
    height: 200
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property int presses: 0

    VButton {
        id: button
        x: 20; y: 20; width: 300
        label: "ذخیره"
    }

    Component {
        id: stillButton
        VButton { y: 100; width: 300; label: "ذخیره"; action: () => {} }
    }

    TestCase {
        name: "VButton"
        when: windowShown

        function init() {
            Motion.overrideStillness(false);
            scene.presses = 0;
            button.busy = false;
            button.action = null;
        }
        function cleanupTestCase() { Motion.overrideStillness(false); }

        function press() { scene.presses++; }

        function test_announcement_data() {
            return [
                { tag: "busy with action", action: true, busy: true, name: "در حال انجام… ذخیره" },
                { tag: "busy without action", action: false, busy: true, name: "ذخیره" },
                { tag: "idle with action", action: true, busy: false, name: "ذخیره" },
            ];
        }
        function test_announcement(data) {
            button.action = data.action ? press : null;
            button.busy = data.busy;
            compare(button.Accessible.role, Accessible.Button);
            compare(button.Accessible.name, data.name);
        }

        function test_onlyAnIdleButtonWithAnActionPresses_data() {
            return [
                { tag: "no action", action: false, busy: false, presses: 0 },
                { tag: "busy", action: true, busy: true, presses: 0 },
                { tag: "idle with action", action: true, busy: false, presses: 1 },
            ];
        }
        function test_onlyAnIdleButtonWithAnActionPresses(data) {
            button.action = data.action ? press : null;
            button.busy = data.busy;
            compare(button.enabled, data.presses > 0);
            mouseClick(button, button.width / 2, button.height / 2);
            button.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(scene.presses, 2 * data.presses);
        }

        function test_contentCrossFades() {
            const idle = findChild(button, "idleContent");
            const spinner = findChild(button, "busyContent");
            button.busy = true;
            // Moving: the idle content fades out instead of vanishing.
            verify(idle.opacity > 0);
            tryCompare(idle, "opacity", 0, 1000);
            tryCompare(spinner, "opacity", 1, 1000);
        }

        function test_stillSwapsAtOnce() {
            // Durations are taken when a component is made.
            Motion.overrideStillness(true);
            const still = createTemporaryObject(stillButton, scene);
            const idle = findChild(still, "idleContent");
            const spinner = findChild(still, "busyContent");
            still.busy = true;
            compare(idle.opacity, 0);
            compare(spinner.opacity, 1);
            still.busy = false;
            compare(idle.opacity, 1);
            compare(spinner.opacity, 0);
        }
    }
}
