import QtQuick
import QtTest
import Pelmora.Onboarding
import Pelmora.Kit
import OnboardingRig

// The introduction in a 420 × 760 right-to-left window: the slides' fading
// and drift between two pages, the dots, the skip and next buttons, the
// paging by keys, wheel and drag, and the scenes' clock.
Item {
    id: scene
    width: 420
    height: 760
    // As the application's window: right to left throughout.
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    readonly property string next: "بعدی"
    readonly property string start: "شروع"

    Component {
        id: screenComponent
        IntroScreen {
            width: scene.width
            height: scene.height
        }
    }

    TestCase {
        id: t
        name: "IntroScreen"
        when: windowShown

        property Item screen: null

        function init() {
            Rig.reset();
            Motion.overrideStillness(false);
            KitClock.thaw();
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            screen.forceActiveFocus();
            compare(pager().page, 0);
        }
        function cleanup() {
            Motion.overrideStillness(false);
            KitClock.thaw();
        }

        function named(name: string): Item {
            const found = findChild(screen, name);
            verify(found !== null, "no " + name);
            return found;
        }
        function pager(): Item {
            return named("intro.pager");
        }
        function slide(index: int): Item {
            return named("intro.slide" + index);
        }
        /// How far the part `part` ("picture" or "text") of slide `index`
        /// is drawn from its place in the slide, in pixels, + to the right.
        function drift(index: int, part: string): real {
            const item = findChild(slide(index), part);
            const column = item.parent;
            return item.mapToItem(slide(index), 0, 0).x - column.x - item.x;
        }
        /// Waits for the pager to stand still on `page`.
        function settlesOn(page: int) {
            tryVerify(() => !pager().moving, 2000, "the pages do not settle");
            compare(pager().page, page);
        }

        function test_halfwayBothSlidesAreHalfShown() {
            pager().page = 0.5;
            for (const index of [0, 1]) {
                compare(findChild(slide(index), "picture").opacity, 0.5);
                compare(findChild(slide(index), "text").opacity, 0.5);
                compare(named("dot" + index).width, 14);
            }
            verify(!slide(2).visible);
            for (const index of [2, 3])
                compare(named("dot" + index).width, 6);
            // Halfway counts as the later page, as the button label does.
            compare(named("intro.dots").Accessible.name, "صفحهٔ 2 از 4");
        }

        // Right to left the second page lies to the left of the first: its
        // picture drifts 56 × d further left, its text 22 × d back to the
        // right, and the first page's parts the other way. Reduced motion
        // keeps them in place.
        function test_parallax_data() {
            return [
                { tag: "moving", still: false, picture: -28, text: 11 },
                { tag: "still", still: true, picture: 0, text: 0 },
            ];
        }
        function test_parallax(data) {
            Motion.overrideStillness(data.still);
            pager().page = 0.5;
            fuzzyCompare(slide(1).x, -210, 0.01);
            fuzzyCompare(drift(1, "picture"), data.picture, 0.01);
            fuzzyCompare(drift(1, "text"), data.text, 0.01);
            fuzzyCompare(drift(0, "picture"), -data.picture, 0.01);
            fuzzyCompare(drift(0, "text"), -data.text, 0.01);
        }

        // The button's label and the skip button follow the nearer page.
        function test_labelFollowsTheNearerPage_data() {
            return [
                { tag: "0.4", page: 0.4, label: scene.next, skip: true },
                { tag: "2.49", page: 2.49, label: scene.next, skip: true },
                { tag: "2.51", page: 2.51, label: scene.start, skip: false },
                { tag: "3", page: 3, label: scene.start, skip: false },
            ];
        }
        function test_labelFollowsTheNearerPage(data) {
            Motion.overrideStillness(true);
            pager().page = data.page;
            compare(named("intro.next").label, data.label);
            compare(named("intro.next").icon, data.skip ? "" : "arrow_back");
            compare(named("intro.skip").enabled, data.skip);
            compare(named("intro.skip").visible, data.skip);
        }

        function test_skipOnTheFirstPageEndsTheIntro() {
            mouseClick(named("intro.skip"));
            verify(!Rig.introStored());
            verify(!IntroController.pending);
        }

        function test_skipOnTheLastPageFadesOutAndDoesNothing() {
            const skip = named("intro.skip");
            screen.showPage(3, false);
            verify(skip.opacity > 0, "the skip button vanished without fading");
            tryCompare(skip, "opacity", 0, 1000);
            verify(!skip.visible && !skip.enabled);
            const centre = skip.mapToItem(screen, skip.width / 2, skip.height / 2);
            mouseClick(screen, centre.x, centre.y);
            verify(Rig.introStored());
        }

        function test_nextMovesAPageThenStartEnds_data() {
            return [{ tag: "moving", still: false }, { tag: "still", still: true }];
        }
        function test_nextMovesAPageThenStartEnds(data) {
            Motion.overrideStillness(data.still);
            const next = named("intro.next");
            for (let page = 1; page <= 3; ++page) {
                mouseClick(next);
                if (data.still)
                    compare(pager().page, page);
                else
                    verify(pager().page < page, "no move: jumped to " + pager().page);
                settlesOn(page);
                verify(Rig.introStored());
            }
            compare(next.label, scene.start);
            mouseClick(next);
            verify(!Rig.introStored());
        }

        // Left goes on (the next page lies on the left), Right goes back; the
        // wheel goes on when turned down, or sideways toward the left.
        function test_paging_data() {
            return [
                { tag: "Left key", from: 0, to: 1, key: Qt.Key_Left },
                { tag: "Right key", from: 1, to: 0, key: Qt.Key_Right },
                { tag: "Right key on the first page", from: 0, to: 0, key: Qt.Key_Right },
                { tag: "Left key on the last page", from: 3, to: 3, key: Qt.Key_Left },
                { tag: "wheel down", from: 0, to: 1, wheel: Qt.point(0, -120) },
                { tag: "wheel up", from: 2, to: 1, wheel: Qt.point(0, 120) },
                { tag: "wheel to the left", from: 0, to: 1, wheel: Qt.point(120, 0) },
                { tag: "wheel to the right", from: 1, to: 0, wheel: Qt.point(-120, 0) },
                { tag: "drag to the right", from: 0, to: 1, drag: 260 },
                { tag: "drag to the left", from: 1, to: 0, drag: -260 },
                { tag: "short drag", from: 1, to: 1, drag: 60, slow: true },
                { tag: "drag beyond the first page", from: 0, to: 0, drag: -260 },
            ];
        }
        function test_paging(data) {
            screen.showPage(data.from, false);
            if (data.key !== undefined)
                keyClick(data.key);
            else if (data.wheel !== undefined)
                mouseWheel(pager(), 200, 200, data.wheel.x, data.wheel.y);
            else if (data.slow) {
                const x = 100;
                mousePress(pager(), x, 300);
                for (let moved = 10; moved <= data.drag; moved += 10)
                    mouseMove(pager(), x + moved, 300, 30);
                wait(150);
                mouseRelease(pager(), x + data.drag, 300);
            } else {
                const x = data.drag > 0 ? 60 : 360;
                mouseDrag(pager(), x, 300, data.drag, 0);
            }
            settlesOn(data.to);
        }

        // One page per wheel gesture: turns within 200 ms of each other are
        // one gesture.
        function test_wheelMovesOnePagePerGesture() {
            KitClock.freeze();
            Motion.overrideStillness(true);
            for (let turn = 0; turn < 3; ++turn) {
                mouseWheel(pager(), 200, 200, 0, -120);
                KitClock.advance(150);
            }
            compare(pager().page, 1);
            KitClock.advance(200);
            mouseWheel(pager(), 200, 200, 0, -60);
            compare(pager().page, 1);
            mouseWheel(pager(), 200, 200, 0, -60);
            compare(pager().page, 2);
        }

        // Only the slide less than half a page from the centre follows the
        // clock; the others, and all under reduced motion, stand at 0.18.
        function test_sceneClock_data() {
            return [
                { tag: "first page", page: 0, running: 0, still: false },
                { tag: "nearer the second", page: 0.6, running: 1, still: false },
                { tag: "last page", page: 3, running: 3, still: false },
                { tag: "reduced motion", page: 0, running: -1, still: true },
            ];
        }
        function test_sceneClock(data) {
            Motion.overrideStillness(data.still);
            pager().page = data.page;
            const seen = [0, 1, 2, 3].map(() => new Set());
            for (let sample = 0; sample < 6; ++sample) {
                for (let index = 0; index < 4; ++index)
                    seen[index].add(findChild(slide(index), "scene").item.t);
                wait(60);
            }
            for (let index = 0; index < 4; ++index) {
                if (index === data.running)
                    verify(seen[index].size > 2, "slide " + index + " does not move: " + [...seen[index]]);
                else
                    compare([...seen[index]], [0.18], "slide " + index);
            }
        }
    }
}
