pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Devices

// A device's actions under its menu button: "تغییر نام", "نشانی تازه" and
// "ابطال دستگاه" (in danger ink). Choosing one closes the menu and reports
// it; Escape or a click outside closes it without a word.
Popup {
    id: root

    signal renameChosen()
    signal rotateChosen()
    signal revokeChosen()

    readonly property var entries: [
        { name: "rename", label: DeviceScreenTexts.rename, icon: "edit" },
        { name: "rotate", label: DeviceScreenTexts.newAddress, icon: "autorenew" },
        { name: "revoke", label: DeviceScreenTexts.revoke, icon: "block" }
    ]

    function choose(name: string) {
        root.close();
        if (name === "rename")
            root.renameChosen();
        else if (name === "rotate")
            root.rotateChosen();
        else
            root.revokeChosen();
    }

    width: 220
    padding: Theme.spacing.gap4
    margins: Theme.spacing.gap8
    modal: true
    dim: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radii.tile
        color: Theme.colors.surfaceRaised
        border.width: 1
        border.color: Theme.colors.hairline
    }

    Column {
        width: root.availableWidth
        Repeater {
            model: root.entries
            delegate: VPressable {
                id: entry
                required property var modelData
                objectName: "deviceMenu." + modelData.name
                width: root.availableWidth
                height: 44
                pressedScale: 1
                semanticLabel: modelData.label
                action: () => root.choose(entry.modelData.name)

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing.gap12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacing.gap8
                    VIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: entry.modelData.icon
                        size: 20
                        color: entry.modelData.name === "revoke" ? Theme.colors.danger
                                                                 : Theme.colors.inkSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.label
                        font: Theme.text.bodyMedium.font
                        color: entry.modelData.name === "revoke" ? Theme.colors.danger
                                                                 : Theme.colors.ink
                    }
                }
            }
        }
    }
}
