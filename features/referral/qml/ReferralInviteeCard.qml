import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Referral

// One invitee: a person icon and the masked number (Persian digits, read
// left to right) at the start; at the end the reward "{n} ت" in accent ink
// when there is one, and the status chip.
VCard {
    id: root

    /// The InviteeRow to show.
    property var row

    semanticLabel: row.phone + "، " + row.statusLabel

    Item {
        width: parent.width
        implicitHeight: Math.max(glyph.height, phone.implicitHeight, trailing.implicitHeight)
        height: implicitHeight

        VIcon {
            id: glyph
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: "person"
            size: 22
            color: Theme.colors.inkSecondary
        }
        Text {
            id: phone
            objectName: "invitee.phone"
            anchors.left: glyph.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: trailing.left
            anchors.rightMargin: Theme.spacing.gap12
            anchors.verticalCenter: parent.verticalCenter
            text: root.row.phone
            font: Theme.text.titleSmall.font
            color: Theme.colors.ink
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        Row {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.gap8

            Text {
                objectName: "invitee.amount"
                visible: root.row.hasAmount
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.amount
                font.family: Theme.text.titleSmall.family
                font.pixelSize: Theme.text.titleSmall.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.accentInk
                textFormat: Text.PlainText
            }
            ReferralChip {
                objectName: "invitee.chip"
                anchors.verticalCenter: parent.verticalCenter
                label: root.row.statusLabel
                tone: root.row.statusTone
            }
        }
    }
}
