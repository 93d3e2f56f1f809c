import QtQuick
import QtTest
import Pelmora.ConnectionVisuals

// The backdrop as an item: it drifts only while connected and moving, and
// a still backdrop asks for no frames once settled.
Item {
    id: scene
    width: 400
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: backdrop
        ConnectionBackdrop {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "ConnectionBackdrop"
        when: windowShown

        function init() {
            VisualsClock.freeze();
        }
        function cleanup() {
            VisualsClock.thaw();
        }

        function test_driftsOnlyWhileConnectedAndMoving_data() {
            return [
                { tag: "connected", phase: 4, still: false, drifts: true },
                { tag: "connected, still", phase: 4, still: true, drifts: false },
                { tag: "off", phase: 0, still: false, drifts: false },
                { tag: "starting", phase: 3, still: false, drifts: false },
                { tag: "failed, still", phase: 6, still: true, drifts: false },
            ];
        }
        function test_driftsOnlyWhileConnectedAndMoving(data) {
            const item = createTemporaryObject(backdrop, scene, { phase: 5, stillness: data.still });
            item.phase = data.phase;
            VisualsClock.advance(600); // past the settle
            compare(item.animating, data.drifts);
            const before = item.revision;
            VisualsClock.advance(1000);
            compare(item.revision > before, data.drifts);
        }

        // A phase change repaints through the settle, then rests.
        function test_phaseChangeSettles() {
            const item = createTemporaryObject(backdrop, scene, { phase: 0 });
            const before = item.revision;
            item.phase = 6;
            verify(item.animating);
            VisualsClock.advance(260);
            verify(item.revision > before);
            VisualsClock.advance(260);
            verify(!item.animating);
        }
    }
}
