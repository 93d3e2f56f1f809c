import QtQuick
import QtTest
import Pelmora.Kit

// Motion.of in a binding follows a change of stillness: durations bound
// through it drop to zero when motion is turned off and come back after.
Item {
    id: scene
    readonly property int bound: Motion.of(Motion.small)

    TestCase {
        name: "MotionOf"

        function cleanup() { Motion.overrideStillness(false); }

        function test_bindingsFollowStillness() {
            Motion.overrideStillness(false);
            compare(scene.bound, 200);
            Motion.overrideStillness(true);
            compare(scene.bound, 0);
            compare(Motion.stillness(), true);
            Motion.overrideStillness(false);
            compare(scene.bound, 200);
        }

        function test_durationsAndCurves() {
            compare([Motion.small, Motion.pressIn, Motion.release, Motion.entrance,
                     Motion.stagger, Motion.count, Motion.pulse],
                    [200, 120, 200, 320, 55, 520, 1100]);
            // Two segments for the emphasized curve, one for the others.
            compare(Motion.emphasized.length, 12);
            compare(Motion.overshootRelease, [0.34, 1.24, 0.64, 1.0, 1.0, 1.0]);
        }
    }
}
