import QtQuick
import QtTest
import Pelmora.Kit

// VCard: a card with an action shrinks while pressed and calls it on a
// tap; one without an action never scales; with reduced motion none does.
Item {
    id: scene
    width: 400
    height: 300

    property int taps: 0

    VCard {
        id: card
        x: 20; y: 20; width: 300; height: 120
        semanticLabel: "وضعیت اتصال"
        Text { text: "متصل" }
    }

    TestCase {
        name: "VCard"
        when: windowShown

        function init() {
            Motion.overrideStillness(false);
            scene.taps = 0;
        }
        function cleanupTestCase() { Motion.overrideStillness(false); }

        function scaleOf() { return card.pressable.children[0].scale; }

        function test_pressScales_data() {
            return [
                { tag: "action, moving", action: true, still: false, scales: true },
                { tag: "no action, moving", action: false, still: false, scales: false },
                { tag: "action, still", action: true, still: true, scales: false },
            ];
        }
        function test_pressScales(data) {
            card.action = data.action ? () => scene.taps++ : null;
            Motion.overrideStillness(data.still);
            mousePress(card, 150, 60);
            if (data.scales) {
                tryVerify(() => Math.abs(scaleOf() - 0.975) < 0.001, 1000);
            } else {
                wait(200);
                compare(scaleOf(), 1);
            }
            mouseRelease(card, 150, 60);
            tryCompare(card.pressable.children[0], "scale", 1, 1000);
            compare(scene.taps, data.action ? 1 : 0);
            compare(card.pressable.Accessible.role, data.action ? Accessible.Button : Accessible.NoRole);
        }
    }
}
