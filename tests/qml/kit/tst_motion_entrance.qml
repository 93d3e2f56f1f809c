import QtQuick
import QtTest
import Pelmora.Kit

// VEntrance and VEntranceColumn: blocks enter once, index n after n × 55 ms,
// over 320 ms; at once when still; never when gone before their start; and
// never again after they are in place.
Item {
    id: scene
    width: 400
    height: 600

    // Generous: the machine running the tests is shared.
    readonly property int slack: 1000
    // Timers may round a few milliseconds either way.
    readonly property int early: 20

    Item { id: elsewhere; x: 0; y: 300; width: 400; height: 300 }

    Component {
        id: block
        VEntrance {
            width: 200
            height: 40
            offset: 0.5
            property int starts: 0
            property double startedAt: 0
            property double enteredAt: 0
            property real openingOpacity: -1
            property real openingDrop: -1
            onEntranceStarted: {
                starts++;
                startedAt = Date.now();
                openingOpacity = container.opacity;
                openingDrop = container.mapToItem(this, 0, 0).y;
            }
            onEnteredChanged: if (entered) enteredAt = Date.now()
            Rectangle { anchors.fill: parent; color: "teal" }
        }
    }

    Component { id: plain; Item {} }

    Component {
        id: column
        VEntranceColumn {
            width: 300
            spacing: 4
            Rectangle { height: 30; color: "red" }
            Rectangle { height: 30; color: "green" }
            Rectangle { height: 30; color: "blue" }
            Rectangle { height: 30; color: "gray" }
        }
    }

    TestCase {
        name: "VEntrance"
        when: windowShown

        function init() { Motion.overrideStillness(false); }
        function cleanupTestCase() { Motion.overrideStillness(false); }

        function drop(item) { return item.container.mapToItem(item, 0, 0).y; }

        function test_staggeredStartAndDuration_data() {
            return [0, 1, 3, 9].map(n => ({ tag: "index " + n, index: n }));
        }
        function test_staggeredStartAndDuration(data) {
            const appearedAt = Date.now();
            const e = createTemporaryObject(block, scene, { index: data.index });
            verify(!e.entered);
            tryVerify(() => e.entered, data.index * 55 + 320 + scene.slack);
            compare(e.starts, 1);
            verify(e.startedAt - appearedAt >= data.index * 55 - scene.early,
                   "started " + (e.startedAt - appearedAt) + " ms after appearing");
            // Waiting, it is not shown; it starts transparent, offset × its
            // height below its place, and ends in its place.
            compare(e.openingOpacity, 0);
            fuzzyCompare(e.openingDrop, 0.5 * 40, 0.5);
            const took = e.enteredAt - e.startedAt;
            verify(took >= 320 - scene.early && took <= 320 + scene.slack,
                   "entered in " + took + " ms");
            compare(e.container.opacity, 1);
            compare(drop(e), 0);
        }

        function test_stillShowsAtOnce() {
            Motion.overrideStillness(true);
            const e = createTemporaryObject(block, scene, { index: 5 });
            verify(e.entered);
            compare(e.container.opacity, 1);
            compare(drop(e), 0);
            wait(400);
            compare(e.starts, 0);
        }

        function test_stillnessMidWaySettlesIt() {
            const e = createTemporaryObject(block, scene, { index: 4 });
            verify(e.waiting);
            Motion.overrideStillness(true);
            verify(e.entered);
            compare(e.container.opacity, 1);
            wait(400);
            compare(e.starts, 0);
        }

        function test_goneBeforeItsStartNeverStarts_data() {
            return [{ tag: "hidden" }, { tag: "hidden with its parent" }, { tag: "taken out of the window" }];
        }
        function test_goneBeforeItsStartNeverStarts(data) {
            const holder = createTemporaryObject(plain, scene);
            const e = createTemporaryObject(block, holder, { index: 3 });
            verify(e.waiting);
            wait(50);
            if (data.tag === "hidden")
                e.visible = false;
            else if (data.tag === "hidden with its parent")
                holder.visible = false;
            else
                e.parent = null;
            wait(3 * 55 + 320 + 100);
            compare(e.starts, 0);
            // Back on screen it is simply in its place.
            e.parent = holder;
            e.visible = true;
            holder.visible = true;
            verify(e.entered);
            compare(e.container.opacity, 1);
            compare(drop(e), 0);
            wait(400);
            compare(e.starts, 0);
        }

        function test_destroyedBeforeItsStartNeverStarts() {
            let starts = 0;
            const e = block.createObject(scene, { index: 3 });
            e.entranceStarted.connect(() => starts++);
            wait(50);
            e.destroy();
            wait(3 * 55 + 320 + 100);
            compare(starts, 0);
        }

        function test_waitsUntilPlacedInAWindow() {
            const e = createTemporaryObject(block, null, { index: 0 });
            wait(200);
            compare(e.starts, 0);
            verify(!e.waiting && !e.entered);
            e.parent = scene;
            tryVerify(() => e.entered, 320 + scene.slack);
            compare(e.starts, 1);
        }

        function test_noReplayOnceInPlace_data() {
            return [
                { tag: "moved to another parent", change: e => { e.parent = elsewhere; } },
                { tag: "out of the window and back", change: e => { const p = e.parent; e.parent = null; e.parent = p; } },
                { tag: "hidden and shown", change: e => { e.visible = false; e.visible = true; } },
                { tag: "another index", change: e => { e.index = 7; } },
                { tag: "resized", change: e => { e.height = 80; e.width = 300; } },
                { tag: "new content", change: e => { Qt.createQmlObject("import QtQuick; Rectangle { width: 10; height: 10 }", e); } },
            ];
        }
        function test_noReplayOnceInPlace(data) {
            const e = createTemporaryObject(block, scene, { index: 0 });
            tryVerify(() => e.entered, 320 + scene.slack);
            data.change(e);
            verify(e.entered);
            compare(e.container.opacity, 1);
            compare(drop(e), 0);
            wait(400);
            compare(e.starts, 1);
        }
    }

    Component {
        id: repeated
        VEntranceColumn {
            property alias model: items.model
            width: 300
            Rectangle { height: 20; color: "black" }
            Repeater {
                id: items
                model: 3
                Rectangle { height: 30; color: "orange" }
            }
        }
    }

    TestCase {
        name: "VEntranceColumn"
        when: windowShown

        function init() { Motion.overrideStillness(false); }
        function cleanupTestCase() { Motion.overrideStillness(false); }

        function slots(c) {
            const list = [];
            const placed = c.children[1].children;
            for (let i = 0; i < placed.length; ++i)
                list.push(placed[i]);
            return list;
        }

        function test_blocksStretchAndEnterInOrder() {
            const startedAt = [];
            // Off screen until every start can be heard.
            const c = createTemporaryObject(column, null);
            const s = slots(c);
            compare(s.length, 4);
            s.forEach((slot, k) => {
                compare(slot.index, k);
                compare(slot.offset, 0.06);
                slot.entranceStarted.connect(() => { startedAt[k] = Date.now(); });
            });
            const appearedAt = Date.now();
            c.parent = scene;
            tryVerify(() => s.every(slot => slot.entered), 3 * 55 + 320 + scene.slack);
            s.forEach((slot, k) => {
                const block = slot.container.children[0];
                compare(block.width, 300);
                compare(slot.y, k * 34);
                verify(startedAt[k] - appearedAt >= k * 55 - scene.early,
                       "block " + k + " started " + (startedAt[k] - appearedAt) + " ms after appearing");
            });
            compare(c.implicitHeight, 4 * 30 + 3 * 4);
            c.width = 200;
            compare(s[2].container.children[0].width, 200);
        }

        function test_stillShowsEveryBlockAtOnce() {
            Motion.overrideStillness(true);
            const c = createTemporaryObject(column, scene);
            verify(slots(c).every(slot => slot.entered && slot.container.opacity === 1));
        }

        function test_aRepeatersItemsAreBlocks() {
            const c = createTemporaryObject(repeated, scene);
            let s = slots(c);
            compare(s.length, 4);
            compare(s.map(slot => slot.container.children[0].height), [20, 30, 30, 30]);
            compare(s.map(slot => slot.index), [0, 1, 2, 3]);
            verify(s.every(slot => slot.container.children[0].width === 300));
            tryVerify(() => s.every(slot => slot.entered), 3 * 55 + 320 + scene.slack);
            c.model = 1;
            tryVerify(() => slots(c).length === 2);
            c.model = 2;
            tryVerify(() => slots(c).length === 3);
            tryCompare(c, "implicitHeight", 20 + 2 * 30);
        }

        function test_aBlockGoneTakesItsPlaceAlong() {
            Motion.overrideStillness(true);
            const c = createTemporaryObject(column, scene);
            slots(c)[1].container.children[0].destroy();
            tryVerify(() => slots(c).length === 3);
            tryCompare(c, "implicitHeight", 3 * 30 + 2 * 4);
        }
    }
}
