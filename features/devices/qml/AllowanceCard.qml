import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Devices

// How many devices the plan allows: a devices icon in accent ink (a lock
// in warning at the limit) beside "{used} از {max} دستگاه" and what to do;
// while the service cannot issue addresses, a warning and why instead.
VCard {
    id: root

    /// The DeviceList shown.
    property var page

    Item {
        width: parent.width
        height: Math.max(icon.height, texts.implicitHeight)

        VIcon {
            id: icon
            objectName: "allowance.icon"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: !root.page.issuing ? "warning" : root.page.atLimit ? "lock" : "devices"
            size: 28
            color: !root.page.issuing || root.page.atLimit ? Theme.colors.warning
                                                           : Theme.colors.accentInk
        }
        Column {
            id: texts
            anchors.left: icon.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.gap4

            Text {
                objectName: "allowance.title"
                visible: root.page.issuing
                width: parent.width
                text: root.page.allowanceTitle
                font: Theme.text.titleMedium.font
                color: Theme.colors.ink
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "allowance.message"
                width: parent.width
                text: root.page.allowanceMessage
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
