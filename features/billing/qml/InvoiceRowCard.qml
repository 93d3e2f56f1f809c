import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// One invoice of the list, a card that opens it: the title on one line
// (cut with an ellipsis) and under it the issue date in muted ink; at the
// end, stacked, the total and the status chip.
VCard {
    id: root

    /// The InvoiceRow to show.
    property var row

    /// The card was tapped.
    signal opened()

    action: () => root.opened()
    semanticLabel: row.title

    Item {
        width: parent.width
        implicitHeight: Math.max(texts.implicitHeight, trailing.implicitHeight)
        height: implicitHeight

        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: trailing.left
            anchors.rightMargin: Theme.spacing.gap12
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.gap4

            Text {
                objectName: "invoiceRow.title"
                width: parent.width
                text: root.row.title
                font: Theme.text.titleSmall.font
                color: Theme.colors.ink
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Text {
                objectName: "invoiceRow.date"
                width: parent.width
                text: root.row.date
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
        }

        Column {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.gap4

            Text {
                objectName: "invoiceRow.total"
                anchors.right: parent.right
                text: root.row.total
                font.family: Theme.text.titleSmall.family
                font.pixelSize: Theme.text.titleSmall.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.ink
                textFormat: Text.PlainText
            }
            InvoiceChip {
                objectName: "invoiceRow.chip"
                anchors.right: parent.right
                label: root.row.statusLabel
                tone: root.row.statusTone
            }
        }
    }
}
