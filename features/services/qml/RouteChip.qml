import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// The route of a service that is on: the pinned node's name with a push-pin
// in the accent ink, or the node in use (else the default route) with an
// alternate-route sign in the muted inks. A small tappable row (radius 10,
// 4 above and below); `action` runs on a tap.
VPressable {
    id: root

    property string label: ""
    property bool pinned: false

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 2 * Theme.spacing.gap4
    semanticLabel: label
    exclusive: true

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -Theme.spacing.gap4
        anchors.rightMargin: -Theme.spacing.gap4
        radius: Theme.radii.chip
        color: Theme.colors.ink
        opacity: root.pressed ? 0.08 : 0
    }
    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.gap4

        VIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.pinned ? "push_pin" : "alt_route"
            size: 13
            color: root.pinned ? Theme.colors.accentInk : Theme.colors.inkMuted
        }
        Text {
            objectName: "routeChip.label"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - 13 - row.spacing)
            text: root.label
            font: Theme.text.labelSmall.font
            color: root.pinned ? Theme.colors.accentInk : Theme.colors.inkSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }
}
