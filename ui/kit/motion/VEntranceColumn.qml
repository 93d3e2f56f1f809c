import QtQuick
import Pelmora.Kit

// A column whose blocks stretch to its width and enter one after another:
// each is wrapped in a VEntrance with its position in the column as index
// and offset 0.06, without a cap (the tenth starts 495 ms after the first).
// A Repeater among the blocks contributes its items in its model's order.
// Blocks added later take the next positions; a block that goes away takes
// its wrapper with it.
Item {
    id: root

    default property alias blocks: arrivals.data
    property alias spacing: column.spacing
    /// False shows every block in its place at once.
    property bool animate: true

    implicitHeight: column.implicitHeight
    implicitWidth: column.implicitWidth

    // Declared blocks (and a Repeater's items) land here first and are
    // moved into their wrappers; Repeaters themselves stay. Later arrivals
    // move on the next turn of the event loop, once their Repeater has
    // finished placing them.
    Item {
        id: arrivals
        visible: false
        onChildrenChanged: if (adoption.ready) later.restart()
    }

    QtObject {
        id: adoption
        property bool ready: false
    }
    Timer {
        id: later
        interval: 0
        onTriggered: root.adopt()
    }

    Column {
        id: column
        width: root.width
    }

    Component {
        id: wrapper
        VEntrance {
            id: slot
            width: parent ? parent.width : 0
            offset: 0.06
            property bool filled: false
            readonly property bool emptied: filled && slot.container.children.length === 0
            onEmptiedChanged: if (emptied) slot.destroy()
        }
    }

    function adopt() {
        const arrived = [];
        for (let i = 0; i < arrivals.children.length; ++i) {
            if (!(arrivals.children[i] instanceof Repeater))
                arrived.push(arrivals.children[i]);
        }
        for (const block of arrived) {
            const slot = wrapper.createObject(column, {
                index: column.children.length,
                animated: Qt.binding(() => root.animate)
            });
            block.parent = slot.container;
            block.width = Qt.binding(() => slot.width);
            slot.filled = true;
        }
    }

    Component.onCompleted: {
        adopt();
        adoption.ready = true;
    }
}
