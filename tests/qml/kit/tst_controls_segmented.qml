import QtQuick
import QtTest
import Pelmora.Kit

// VSegmented: a click or an arrow key asks for a segment's value (also the
// selected one) without changing the selection itself; in a right-to-left
// layout the first segment is at the right and the left arrow goes on to
// the next one; a selection that matches no segment selects none.
Item {
    id: scene
    width: 420
    height: 200
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    VSegmented {
        id: control
        x: 10; y: 10; width: 400
        selected: "day"
        segments: [{ value: "day", label: "روز" },
                   { value: "week", label: "هفته" },
                   { value: "month", label: "ماه", icon: "calendar_month" }]
    }

    SignalSpy { id: spy; target: control; signalName: "activated" }

    TestCase {
        name: "VSegmented"
        when: windowShown

        function init() {
            control.selected = "day";
            scene.forceActiveFocus();
            spy.clear();
        }

        function segment(i) {
            const row = control.children[0];
            const segments = [];
            for (let k = 0; k < row.children.length; ++k) {
                if (row.children[k].modelData !== undefined)
                    segments.push(row.children[k]);
            }
            return segments[i];
        }
        function centreOf(item) { return item.mapToItem(control, item.width / 2, item.height / 2); }

        function test_firstSegmentIsAtTheRight() {
            verify(centreOf(segment(0)).x > centreOf(segment(1)).x);
            verify(centreOf(segment(1)).x > centreOf(segment(2)).x);
        }

        function test_clickAsksForTheValue_data() {
            return [{ tag: "another", index: 2, value: "month" },
                    { tag: "the selected one", index: 0, value: "day" }];
        }
        function test_clickAsksForTheValue(data) {
            const p = centreOf(segment(data.index));
            mouseClick(control, p.x, p.y);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], data.value);
            compare(control.selected, "day");
        }

        function test_arrowKeysFollowTheLayout_data() {
            return [
                { tag: "left goes on", from: 0, key: Qt.Key_Left, value: "week" },
                { tag: "right goes back", from: 1, key: Qt.Key_Right, value: "day" },
                { tag: "right at the first stays", from: 0, key: Qt.Key_Right, value: undefined },
                { tag: "left at the last stays", from: 2, key: Qt.Key_Left, value: undefined },
            ];
        }
        function test_arrowKeysFollowTheLayout(data) {
            segment(data.from).forceActiveFocus();
            keyClick(data.key);
            if (data.value === undefined) {
                compare(spy.count, 0);
                verify(segment(data.from).activeFocus);
            } else {
                compare(spy.count, 1);
                compare(spy.signalArguments[0][0], data.value);
                verify(!segment(data.from).activeFocus);
            }
        }

        function test_spaceAsksForTheFocusedSegment() {
            segment(1).forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(spy.signalArguments[0][0], "week");
        }

        function test_selectionAndAnnouncement_data() {
            return [{ tag: "matching", selected: "week", checked: [false, true, false] },
                    { tag: "matching none", selected: "year", checked: [false, false, false] }];
        }
        function test_selectionAndAnnouncement(data) {
            control.selected = data.selected;
            for (let i = 0; i < 3; ++i) {
                compare(segment(i).Accessible.checked, data.checked[i]);
                compare(segment(i).Accessible.checkable, true);
                compare(segment(i).Accessible.role, Accessible.Button);
            }
            compare(segment(2).Accessible.name, "ماه");
        }
    }
}
