import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens

// VSwitchTile: a tap asks for the opposite value and never flips the
// switch itself; locked or busy it ignores taps; locked, its plate stays
// unlit even when the value is true, the reason shows in the warning colour
// and screen readers hear "{title} — {reason}".
Item {
    id: scene
    width: 420
    height: 200
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property var asked: []

    VSwitchTile {
        id: tile
        x: 10; y: 10; width: 400
        title: "مسدودسازی تبلیغات"
        subtitle: "درخواست‌ها به سرورهای تبلیغاتی پاسخ داده نمی‌شوند"
        icon: "block"
        onChangeRequested: newValue => scene.asked.push(newValue)
    }

    SignalSpy { id: spy; target: tile; signalName: "changeRequested" }

    TestCase {
        name: "VSwitchTile"
        when: windowShown

        function init() {
            scene.forceActiveFocus();
            tile.value = false;
            tile.busy = false;
            tile.lockReason = "";
            scene.asked = [];
            spy.clear();
        }

        function switchOf() { return findChild(tile, "switch"); }

        // Both places a pointer can tap: the middle of the card and the switch.
        function tapPoints() {
            const s = switchOf();
            const p = s.mapToItem(tile, s.width / 2, s.height / 2);
            return [{ x: tile.width / 2, y: tile.height / 2 }, p];
        }

        function test_tapAsksAndNeverFlips_data() {
            return [{ tag: "off asks on", value: false, asks: true },
                    { tag: "on asks off", value: true, asks: false }];
        }
        function test_tapAsksAndNeverFlips(data) {
            tile.value = data.value;
            for (const p of tapPoints())
                mouseClick(tile, p.x, p.y);
            compare(scene.asked, [data.asks, data.asks]);
            // Nobody answered: the tile still shows the old value.
            compare(tile.value, data.value);
            compare(switchOf().checked, data.value);
        }

        function test_keyboardAsksToo() {
            tile.pressable.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(scene.asked, [true]);
            compare(tile.value, false);
        }

        function test_notInteractiveIgnoresTaps_data() {
            return [{ tag: "locked", lockReason: "در این طرح در دسترس نیست", busy: false },
                    { tag: "busy", lockReason: "", busy: true }];
        }
        function test_notInteractiveIgnoresTaps(data) {
            tile.lockReason = data.lockReason;
            tile.busy = data.busy;
            for (const p of tapPoints())
                mouseClick(tile, p.x, p.y);
            tile.pressable.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(spy.count, 0);
        }

        function test_lockedPlateStaysUnlit_data() {
            return [{ tag: "on, free", lockReason: "", lit: true },
                    { tag: "on, locked", lockReason: "در این طرح در دسترس نیست", lit: false }];
        }
        function test_lockedPlateStaysUnlit(data) {
            Motion.overrideStillness(true);
            tile.value = true;
            tile.lockReason = data.lockReason;
            const plate = findChild(tile, "plate");
            compare(Qt.colorEqual(plate.tone, Theme.colors.accentInk), data.lit);
            compare(Qt.colorEqual(plate.tone, Theme.colors.inkMuted), !data.lit);
            Motion.overrideStillness(false);
        }

        function test_lockShowsReasonAndIsAnnounced() {
            tile.lockReason = "در این طرح در دسترس نیست";
            const detail = findChild(tile, "detail");
            compare(detail.text, "در این طرح در دسترس نیست");
            verify(Qt.colorEqual(detail.color, Theme.colors.warning));
            compare(findChild(tile, "title").Accessible.name,
                    "مسدودسازی تبلیغات — در این طرح در دسترس نیست");
        }
    }
}
