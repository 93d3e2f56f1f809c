import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// One wallet movement: an arrow (south-west in good for money coming in,
// north-east in inkMuted otherwise), the title and date, and the signed
// amount at the end, laid out left to right.
VCard {
    id: root

    /// A MovementRow.
    property var row

    Row {
        width: parent.width
        spacing: Theme.spacing.gap12
        VIcon {
            id: arrow
            anchors.verticalCenter: parent.verticalCenter
            name: root.row.incoming ? "south_west" : "north_east"
            color: root.row.incoming ? Theme.colors.good : Theme.colors.inkMuted
            size: 22
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - arrow.width - amount.width - 2 * parent.spacing
            spacing: Theme.spacing.gap4
            Text {
                objectName: "movement.title"
                width: parent.width
                text: root.row.title
                font: Theme.text.bodyLarge.font
                color: Theme.colors.ink
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                width: parent.width
                text: root.row.date
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
                horizontalAlignment: Text.AlignLeft
            }
        }
        Text {
            id: amount
            objectName: "movement.amount"
            anchors.verticalCenter: parent.verticalCenter
            // A signed amount reads left to right: "+۱۲٬۰۰۰", "−۵٬۰۰۰".
            text: "\u2066" + root.row.amountText + "\u2069"
            font: Theme.text.titleSmall.font
            color: root.row.incoming ? Theme.colors.good : Theme.colors.ink
        }
    }
}
