pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Tickets

// The loaded thread: the header card (subject, status chip and department
// chip), then one bubble per message in the service's order. A message
// enters with the standard motion when it is first shown; the ones shown
// before stay put when the thread is fetched again.
Column {
    id: root

    /// Handed in by the asynchronous view; the thread comes from `controller`.
    required property var modelData
    /// The TicketThreadController shown.
    property TicketThreadController controller: null
    property real windowWidth: width

    /// The last page the controller gave, kept while it is taken down.
    property var page: controller ? controller.page : undefined
    readonly property var bubbles: page !== undefined ? page.bubbles : []

    // One row per message shown, by id: a fetch that only adds messages
    // appends rows, so only the new bubbles are made (and enter).
    ListModel {
        id: rows
    }
    /// The first row of the latest additions: their entrances stagger
    /// from there.
    property int batchStart: 0

    function sync() {
        const list = root.bubbles;
        let same = rows.count <= list.length;
        for (let i = 0; same && i < rows.count; ++i)
            same = rows.get(i).bubbleId === list[i].id;
        if (!same)
            rows.clear();
        root.batchStart = rows.count;
        for (let i = rows.count; i < list.length; ++i)
            rows.append({ bubbleId: list[i].id });
    }

    onBubblesChanged: sync()
    Component.onCompleted: sync()

    readonly property Connections updates: Connections {
        target: root.controller
        function onStateChanged() {
            const next = root.controller.page;
            if (next !== undefined)
                root.page = next;
        }
    }

    spacing: Theme.spacing.gap12

    VCard {
        objectName: "thread.header"
        width: root.width
        Column {
            width: parent.width
            spacing: Theme.spacing.gap8
            Text {
                objectName: "thread.subject"
                width: parent.width
                text: root.page !== undefined ? root.page.subject : ""
                font: Theme.text.titleMedium.font
                color: Theme.colors.ink
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
            }
            Row {
                anchors.left: parent.left
                spacing: Theme.spacing.gap8
                TicketChip {
                    objectName: "thread.status"
                    label: root.page !== undefined ? root.page.statusLabel : ""
                    tone: root.page !== undefined ? root.page.statusTone : TicketTone.Info
                }
                VChip {
                    objectName: "thread.department"
                    label: root.page !== undefined ? root.page.departmentLabel : ""
                    color: Theme.colors.inkSecondary
                }
            }
        }
    }

    Repeater {
        objectName: "thread.bubbles"
        model: rows
        delegate: Item {
            id: entry
            required property int index
            readonly property var bubble: root.bubbles[index]
            objectName: "thread.bubble." + entry.index
            width: root.width
            height: view.implicitHeight

            VEntrance {
                width: entry.width
                height: entry.height
                index: Math.max(0, entry.index - root.batchStart)

                TicketBubbleView {
                    id: view
                    width: entry.width
                    windowWidth: root.windowWidth
                    bubble: entry.bubble !== undefined ? entry.bubble : root.bubbles[0]
                }
            }
        }
    }
}
