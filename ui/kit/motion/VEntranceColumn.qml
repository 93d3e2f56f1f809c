import QtQuick
import Pelmora.Kit

// A column whose blocks stretch to its width and enter one after another:
// each is wrapped in a VEntrance with its position in the column as index
// and offset 0.06, without a cap (the tenth starts 495 ms after the first).
// Blocks added later take the next positions; a block that goes away
// takes its wrapper with it.
Item {
    id: root

    default property alias blocks: arrivals.data
    property alias spacing: column.spacing

    property bool ready: false

    implicitHeight: column.implicitHeight
    implicitWidth: column.implicitWidth

    // Declared blocks land here first and are moved into their wrappers.
    Item {
        id: arrivals
        visible: false
        onChildrenChanged: if (root.ready) root.adopt()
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

    // Moving a block out changes `arrivals` again; `ready` keeps that from
    // re-entering.
    function adopt() {
        ready = false;
        while (arrivals.children.length > 0) {
            const block = arrivals.children[0];
            const slot = wrapper.createObject(column, { index: column.children.length });
            block.parent = slot.container;
            slot.filled = true;
            block.width = Qt.binding(() => slot.width);
        }
        ready = true;
    }

    Component.onCompleted: adopt()
}
