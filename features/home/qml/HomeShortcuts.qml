pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Home
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Tokens

// Three equal chips under the header: filters, devices, the query log.
Row {
    id: root

    readonly property var shortcuts: [
        { label: HomeTexts.shortcutFilters, icon: "filter_alt", route: "/services/filters" },
        { label: HomeTexts.shortcutDevices, icon: "devices", route: "/account/devices" },
        { label: HomeTexts.shortcutLogs, icon: "receipt_long", route: "/account/logs" }
    ]

    spacing: Theme.spacing.gap8
    height: 38

    Repeater {
        model: root.shortcuts
        delegate: VPressable {
            id: chip
            required property var modelData
            required property int index
            objectName: "home.shortcut" + index
            width: (root.width - 2 * root.spacing) / 3
            height: 38
            semanticLabel: modelData.label
            action: function () {
                Router.push(chip.modelData.route);
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.radii.chip
                color: Theme.colors.surface
                border.color: Theme.colors.hairline
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spacing.gap8
                    VIcon {
                        id: icon
                        anchors.verticalCenter: parent.verticalCenter
                        name: chip.modelData.icon
                        size: 18
                        color: Theme.colors.accentInk
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, chip.width - 16 - icon.width - Theme.spacing.gap8)
                        text: chip.modelData.label
                        font: Theme.text.labelLarge.font
                        color: Theme.colors.ink
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
