import QtQuick
import QtTest
import Pelmora.Tokens
import Pelmora.Kit

// Skeleton: pulses between surface and surfaceRaised while motion moves;
// with reduced motion it stands still in plain surface, and pulses again
// when motion comes back.
Item {
    id: scene
    width: 400
    height: 300

    SkeletonList {
        id: list
        width: 360
        count: 2
        blockHeight: 76
    }

    TestCase {
        name: "Skeleton"
        when: windowShown

        function cleanupTestCase() { Motion.overrideStillness(false); }

        function block() { return list.children[0]; }

        function test_stillDoesNotPulse() {
            Motion.overrideStillness(true);
            compare(block().pulsing, false);
            for (let i = 0; i < 5; ++i) {
                wait(100);
                verify(Qt.colorEqual(block().color, Theme.colors.surface));
            }
            Motion.overrideStillness(false);
            verify(block().pulsing);
            tryVerify(() => !Qt.colorEqual(block().color, Theme.colors.surface), 1000);
            Motion.overrideStillness(true);
            verify(Qt.colorEqual(block().color, Theme.colors.surface));
        }
    }
}
