import QtQuick
import QtTest
import Pelmora.Kit

// VPressable: shrinks while pressed and springs back past its size; a tap
// or Space calls the action; inert without one; never scales when still.
Item {
    id: scene
    width: 400
    height: 300

    property int taps: 0

    VPressable {
        id: card
        x: 100; y: 100; width: 200; height: 100
        pressedScale: 0.975
        semanticLabel: "کارت"
        action: () => scene.taps++
        Rectangle { anchors.fill: parent; color: "teal" }
    }
    VPressable {
        id: inert
        x: 100; y: 220; width: 200; height: 40
        Rectangle { anchors.fill: parent; color: "gray" }
    }

    TestCase {
        name: "VPressable"
        when: windowShown

        function init() {
            Motion.overrideStillness(false);
            scene.taps = 0;
        }
        function cleanupTestCase() { Motion.overrideStillness(false); }

        function inner(item) { return item.children[0]; }

        function test_pressShrinksThenOvershootsOnRelease() {
            mousePress(card, 100, 50);
            tryVerify(() => Math.abs(inner(card).scale - 0.975) < 0.001, 1000);
            mouseRelease(card, 100, 50);
            // The overshoot curve passes the resting size before it settles.
            tryVerify(() => inner(card).scale > 1.0, 1000);
            tryCompare(inner(card), "scale", 1, 1000);
            compare(scene.taps, 1);
        }

        function test_keyboardActivates() {
            card.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(scene.taps, 1);
            keyClick(Qt.Key_Return);
            compare(scene.taps, 2);
        }

        function test_stillNeverScales() {
            Motion.overrideStillness(true);
            mousePress(card, 100, 50);
            wait(50);
            compare(inner(card).scale, 1);
            mouseRelease(card, 100, 50);
            compare(scene.taps, 1);
        }

        function test_withoutActionItIsInert() {
            compare(inert.actionable, false);
            compare(inert.Accessible.role, Accessible.NoRole);
            compare(card.Accessible.role, Accessible.Button);
            compare(card.Accessible.name, "کارت");
            mousePress(inert, 100, 20);
            wait(50);
            compare(inner(inert).scale, 1);
            mouseRelease(inert, 100, 20);
        }
    }
}
