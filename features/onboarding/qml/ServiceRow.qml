import QtQuick
import Pelmora.Onboarding
import Pelmora.Kit
import Pelmora.Tokens

// One service of the `control` scene: its icon and name at the start and a
// switch at the end, on a rounded plate. The icon takes the accent while on.
Item {
    id: root

    property string label: ""
    property string icon: ""
    property bool on: false

    implicitWidth: 250
    implicitHeight: 48

    Rectangle {
        anchors.fill: parent
        radius: Theme.radii.tile
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.hairline
    }

    VIcon {
        id: glyph
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.gap12
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: 20
        color: root.on ? Theme.colors.accentInk : Theme.colors.inkMuted
        Behavior on color { ColorAnimation { duration: Motion.of(Motion.small) } }
    }

    Text {
        anchors.left: glyph.right
        anchors.leftMargin: Theme.spacing.gap12
        anchors.right: toggle.left
        anchors.rightMargin: Theme.spacing.gap8
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: Theme.text.bodyMedium.font
        color: Theme.colors.ink
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }

    VSwitch {
        id: toggle
        objectName: "switch"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.gap8
        anchors.verticalCenter: parent.verticalCenter
        checked: root.on
    }
}
