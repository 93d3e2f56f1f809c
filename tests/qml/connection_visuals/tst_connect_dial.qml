import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.ConnectionVisuals

// The connect button's drawing as an item: it asks to repaint only when its
// drawing changed, ticks only while a clock moves, keeps the working
// phases moving under reduced motion, and swaps its glyph with a fade.
Item {
    id: scene
    width: 480
    height: 480
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // The values of ConnectionPhase (Pelmora.Connection).
    readonly property int off: 0
    readonly property int enrolling: 1
    readonly property int awaitingPermission: 2
    readonly property int starting: 3
    readonly property int connected: 4
    readonly property int stopping: 5
    readonly property int failed: 6

    Component {
        id: dial
        ConnectDial {
            anchors.centerIn: parent
        }
    }

    // Small and near the corner, so that all of the drawing is on screen.
    Component {
        id: paintedDial
        ConnectDial {
            x: 60
            y: 60
            width: 100
            height: 100
            stillness: true
        }
    }

    TestCase {
        name: "ConnectDial"
        when: windowShown

        function init() {
            VisualsClock.freeze();
        }
        function cleanup() {
            VisualsClock.thaw();
        }

        function canvasOf(item) {
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].revision !== undefined)
                    return item.children[i];
            }
            return null;
        }
        function glyphOf(item) {
            return findChild(item, "connectDialGlyph");
        }

        // After its settle, a still drawing neither ticks nor repaints,
        // whatever time passes; a moving one keeps asking for frames.
        function test_repaintsOnlyWhileSomethingMoves_data() {
            return [
                { tag: "off, still", phase: scene.off, still: true, moves: false },
                { tag: "failed, still", phase: scene.failed, still: true, moves: false },
                { tag: "connected, still", phase: scene.connected, still: true, moves: false },
                { tag: "off", phase: scene.off, still: false, moves: true },
                { tag: "connected", phase: scene.connected, still: false, moves: true },
                { tag: "starting, still", phase: scene.starting, still: true, moves: true },
                { tag: "enrolling, still", phase: scene.enrolling, still: true, moves: true },
                { tag: "stopping, still", phase: scene.stopping, still: true, moves: true },
            ];
        }
        function test_repaintsOnlyWhileSomethingMoves(data) {
            const item = createTemporaryObject(dial, scene, { phase: scene.awaitingPermission,
                                                              stillness: data.still });
            const canvas = canvasOf(item);
            item.phase = data.phase;
            VisualsClock.advance(600); // past the settle and the pulse's run-out
            compare(item.animating, data.moves);
            const before = canvas.revision;
            for (let i = 0; i < 10; ++i)
                VisualsClock.advance(100);
            compare(canvas.revision > before, data.moves);
        }

        // An input that leaves the drawing as it was asks for no repaint.
        function test_sameDrawingNoRepaint() {
            const item = createTemporaryObject(dial, scene, { phase: scene.off, stillness: true });
            const canvas = canvasOf(item);
            const before = canvas.revision;
            item.pressed = true; // no press-in under reduced motion
            item.accentColor = item.accentColor;
            item.phase = scene.off;
            VisualsClock.advance(1000);
            compare(canvas.revision, before);
            item.dark = !item.dark; // the rim and the ring change
            compare(canvas.revision, before + 1);
        }

        // The working phases keep turning the dial under reduced motion.
        function test_workingDialTurnsUnderStillness() {
            const item = createTemporaryObject(dial, scene, { phase: scene.starting, stillness: true });
            const canvas = canvasOf(item);
            verify(item.animating);
            const before = canvas.revision;
            VisualsClock.advance(100);
            verify(canvas.revision > before);
            item.phase = scene.connected;
            VisualsClock.advance(1000);
            verify(!item.animating);
        }

        // The drawing reaches beyond the button, centred on it.
        function test_canvasHoldsTheWholeDrawing() {
            const item = createTemporaryObject(dial, scene, { width: 208, height: 208 });
            const canvas = canvasOf(item);
            verify(canvas.width > 208 * 1.34);
            compare(canvas.x + canvas.width / 2, item.width / 2);
            compare(canvas.y + canvas.height / 2, item.height / 2);
        }

        // What is painted is the drawing: the disc in the phase's colour at
        // the centre, the page around it beyond the halo, not mirrored.
        function test_paintsTheDisc_data() {
            return [
                { tag: "connected", phase: scene.connected, green: true },
                { tag: "failed", phase: scene.failed, green: false },
            ];
        }
        function test_paintsTheDisc(data) {
            const item = createTemporaryObject(paintedDial, scene, { phase: data.phase });
            const canvas = canvasOf(item);
            waitForRendering(canvas);
            const image = grabImage(scene);
            // Left of the glyph, on the disc's lit side.
            const centre = canvas.mapToItem(scene, canvas.width / 2, canvas.height / 2);
            const disc = image.pixel(centre.x - 20, centre.y - 5);
            if (data.green)
                verify(disc.g > 0.6 && disc.r < 0.6, String(disc));
            else
                verify(disc.r > 0.7 && disc.g < 0.5, String(disc));
            // Beyond the halo the page shows.
            const page = image.pixel(scene.width - 2, scene.height - 2);
            verify(page.r > 0.95 && page.g > 0.95 && page.b > 0.95, String(page));
        }

        // Each phase shows its glyph; a change of glyph fades in while
        // growing from 0.86 (at once under reduced motion).
        function test_glyphFollowsThePhase_data() {
            return [
                { tag: "connected", phase: scene.connected, glyph: "shield", still: false },
                { tag: "failed", phase: scene.failed, glyph: "priority_high", still: false },
                { tag: "starting", phase: scene.starting, glyph: "power_settings_new", still: false },
                { tag: "connected, still", phase: scene.connected, glyph: "shield", still: true },
            ];
        }
        function test_glyphFollowsThePhase(data) {
            Motion.overrideStillness(data.still);
            const item = createTemporaryObject(dial, scene, { phase: scene.off, stillness: data.still });
            const glyph = glyphOf(item);
            compare(glyph.opacity, 1);
            item.phase = data.phase;
            compare(item.glyph, data.glyph);
            compare(glyph.name, data.glyph);
            if (data.phase === scene.starting || data.still) {
                // The same glyph as off, or no fade when still.
                compare(glyph.opacity, 1);
            } else {
                verify(glyph.opacity < 1);
                verify(glyph.scale < 1 && glyph.scale >= 0.86);
                tryCompare(glyph, "opacity", 1, 1000);
                compare(glyph.scale, 1);
            }
            Motion.overrideStillness(false);
        }
    }
}
