import QtQuick
import QtTest
import Pelmora.Tokens
import Pelmora.ConnectionVisuals

// The identity strip's icon: a 38-pixel circle whose icon turns once per
// 1,400 ms while turning and finishes its turn upright when told to stop.
Item {
    id: scene
    width: 200
    height: 200
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: icon
        PhaseIcon {
            icon: "autorenew"
        }
    }

    TestCase {
        name: "PhaseIcon"
        when: windowShown

        function init() {
            VisualsClock.freeze();
        }
        function cleanup() {
            VisualsClock.thaw();
        }

        function test_size() {
            const item = createTemporaryObject(icon, scene);
            compare(item.width, 38);
            compare(item.height, 38);
            compare(item.color, Theme.colors.accent);
        }

        function test_turnsAndComesToRest_data() {
            return [
                { tag: "moving", still: false, finish: 1050 },
                { tag: "still", still: true, finish: 0 },
            ];
        }
        function test_turnsAndComesToRest(data) {
            const item = createTemporaryObject(icon, scene, { stillness: data.still });
            compare(item.angle, 0);
            verify(!item.animating);
            item.turning = true;
            verify(item.animating);
            VisualsClock.advance(350);
            fuzzyCompare(item.angle, 90, 0.01); // turns under reduced motion too
            item.turning = false;
            if (data.finish > 0) {
                VisualsClock.advance(data.finish / 2);
                verify(item.angle > 90 && item.angle < 360);
                verify(item.animating);
                VisualsClock.advance(data.finish / 2);
            }
            compare(item.angle, 0);
            verify(!item.animating);
        }
    }
}
