import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Devices

// One device: its icon by platform, the label (or "دستگاه بی‌نام") with
// the model under it, a chip with how long ago it was seen (or "بدون
// نشانی" in warning when it has no address), the menu button, and the
// address box when it has an address.
VCard {
    id: root

    /// The DeviceCard to show.
    property var card

    signal renameAsked()
    signal rotateAsked()
    signal revokeAsked()
    signal copyAsked()

    Column {
        width: parent.width
        spacing: Theme.spacing.gap12

        Item {
            width: parent.width
            height: Math.max(icon.height, heading.implicitHeight, menuButton.height)

            VIcon {
                id: icon
                objectName: "deviceCard.icon"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                name: root.card.icon
                size: 28
                color: Theme.colors.inkSecondary
            }
            Column {
                id: heading
                anchors.left: icon.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: chip.left
                anchors.rightMargin: Theme.spacing.gap8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "deviceCard.title"
                    width: parent.width
                    text: root.card.title
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "deviceCard.model"
                    visible: root.card.model !== ""
                    width: parent.width
                    text: root.card.model
                    font: Theme.text.bodySmall.font
                    color: Theme.colors.inkMuted
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                }
            }
            VChip {
                id: chip
                objectName: "deviceCard.chip"
                visible: label !== ""
                anchors.right: menuButton.left
                anchors.rightMargin: Theme.spacing.gap4
                anchors.verticalCenter: parent.verticalCenter
                label: root.card.withoutAddress ? DeviceScreenTexts.noAddress : root.card.seen
                color: root.card.withoutAddress ? Theme.colors.warning : Theme.colors.inkSecondary
            }
            VIconButton {
                id: menuButton
                objectName: "deviceCard.menu"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: "more_vert"
                tooltip: root.card.title
                action: () => menu.open()

                DeviceMenu {
                    id: menu
                    objectName: "deviceCard.menuList"
                    y: menuButton.height
                    x: menuButton.width - width
                    onRenameChosen: root.renameAsked()
                    onRotateChosen: root.rotateAsked()
                    onRevokeChosen: root.revokeAsked()
                }
            }
        }

        AddressBox {
            objectName: "deviceCard.address"
            visible: root.card.showsAddress
            width: parent.width
            card: root.card
            onCopied: root.copyAsked()
        }
    }
}
