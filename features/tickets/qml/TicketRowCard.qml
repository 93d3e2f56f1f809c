import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Tickets

// One ticket of the list, a card that opens it, highlighted while the
// ticket has news. The subject (bold when unread, cut with an ellipsis)
// beside the status chip; under them, small and muted, the number, a "·",
// the department and, at the far end, the age of the newest message.
VCard {
    id: root

    /// The TicketCard to show.
    property var card

    /// The card was tapped.
    signal opened()

    action: () => root.opened()
    highlighted: card.unread
    semanticLabel: card.subject

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8

        Item {
            width: parent.width
            height: Math.max(subject.implicitHeight, chip.implicitHeight)

            Text {
                id: subject
                objectName: "ticketRow.subject"
                anchors.left: parent.left
                anchors.right: chip.left
                anchors.rightMargin: Theme.spacing.gap8
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.subject
                font.family: Theme.text.titleSmall.family
                font.pixelSize: Theme.text.titleSmall.pixelSize
                font.weight: root.card.unread ? 700 : 500
                color: Theme.colors.ink
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            TicketChip {
                id: chip
                objectName: "ticketRow.chip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: root.card.statusLabel
                tone: root.card.statusTone
            }
        }

        Item {
            width: parent.width
            height: meta.implicitHeight

            Text {
                id: meta
                objectName: "ticketRow.meta"
                anchors.left: parent.left
                anchors.right: age.left
                anchors.rightMargin: Theme.spacing.gap8
                text: root.card.number + " · " + root.card.departmentLabel
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Text {
                id: age
                objectName: "ticketRow.age"
                anchors.right: parent.right
                text: root.card.lastMessageAt !== undefined
                      ? TicketsFormat.age(root.card.lastMessageAt) : ""
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
                textFormat: Text.PlainText
            }
        }
    }
}
