import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Identity

// One registered address: a wireless icon (accent ink when active, crossed
// out and muted otherwise), the address (muted when inactive) with
// "همین حالا" when the computer is on it, a second line (the operator of an
// active address, or why an inactive one does not serve, in warning) and
// the delete button.
VCard {
    id: root

    /// The NetworkRow to show.
    property var row

    signal removeAsked()

    Item {
        width: parent.width
        height: Math.max(icon.height, texts.implicitHeight, remove.height)

        VIcon {
            id: icon
            objectName: "networkRow.icon"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: root.row.active ? "wifi" : "wifi_off"
            size: 24
            color: root.row.active ? Theme.colors.accentInk : Theme.colors.inkMuted
        }
        Column {
            id: texts
            anchors.left: icon.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: remove.left
            anchors.rightMargin: Theme.spacing.gap8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Row {
                anchors.left: parent.left
                spacing: Theme.spacing.gap8
                Text {
                    objectName: "networkRow.address"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.row.address
                    font: Theme.text.titleSmall.font
                    color: root.row.active ? Theme.colors.ink : Theme.colors.inkMuted
                    textFormat: Text.PlainText
                }
                VChip {
                    objectName: "networkRow.now"
                    visible: root.row.current
                    anchors.verticalCenter: parent.verticalCenter
                    label: NetworksTexts.now
                    color: Theme.colors.accentInk
                }
            }
            Text {
                objectName: "networkRow.detail"
                visible: text !== ""
                width: parent.width
                text: root.row.detail
                font: Theme.text.bodySmall.font
                color: root.row.detailWarns ? Theme.colors.warning : Theme.colors.inkMuted
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        VIconButton {
            id: remove
            objectName: "networkRow.remove"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon: "delete"
            tooltip: NetworksTexts.remove
            action: () => root.removeAsked()
        }
    }
}
