import QtQuick
import QtTest
import Pelmora.Kit

// VSelect: a click opens the options under the box; choosing one asks for
// its value and closes the list without changing the selection itself; Up
// and Down on the closed box ask for the neighbouring option, stopping at
// the ends; the box shows the selected option's label.
Item {
    id: scene
    width: 420
    height: 400
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    VSelect {
        id: control
        x: 10; y: 10; width: 400
        label: "بخش"
        selected: "technical"
        options: [{ value: "general", label: "عمومی" },
                  { value: "technical", label: "فنی" },
                  { value: "billing", label: "مالی و اشتراک" }]
    }

    SignalSpy { id: spy; target: control; signalName: "activated" }

    TestCase {
        name: "VSelect"
        when: windowShown

        function init() {
            control.selected = "technical";
            spy.clear();
        }

        function test_theBoxShowsTheSelectedLabel() {
            compare(findChild(control, "select.value").text, "فنی");
            control.selected = "nothing";
            compare(findChild(control, "select.value").text, "");
        }

        function test_choosingAsksForTheValueAndCloses() {
            mouseClick(control.box);
            tryVerify(() => control.open);
            waitForRendering(control.popup.contentItem);
            const option = findChild(control.popup.contentItem, "select.option.2");
            verify(option !== null);
            // The list opens under the box.
            verify(option.mapToItem(scene, 0, 0).y > control.box.mapToItem(scene, 0, 0).y);
            mouseClick(option);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], "billing");
            tryVerify(() => !control.open);
            compare(control.selected, "technical");
        }

        function test_arrowsStepAndStopAtTheEnds_data() {
            return [{ tag: "down", key: Qt.Key_Down, from: "technical", value: "billing" },
                    { tag: "up", key: Qt.Key_Up, from: "technical", value: "general" },
                    { tag: "down at the end", key: Qt.Key_Down, from: "billing", value: "billing" },
                    { tag: "up at the start", key: Qt.Key_Up, from: "general", value: "general" }];
        }
        function test_arrowsStepAndStopAtTheEnds(data) {
            control.selected = data.from;
            control.box.forceActiveFocus();
            keyClick(data.key);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], data.value);
        }
    }
}
