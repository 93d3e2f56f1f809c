import QtQuick
import Pelmora.Onboarding
import Pelmora.Kit
import Pelmora.Tokens

// One tier of the `free` scene: its name at the start and its mark (a chip
// with an icon) at the end, on a rounded plate. A highlighted tier is
// drawn in the accent, as strongly as `emphasis` (0…1) says.
Item {
    id: root

    property string label: ""
    property string mark: ""
    property string markIcon: ""
    property bool highlighted: false
    property real emphasis: 0

    readonly property color accent: Theme.colors.accentInk

    implicitWidth: 244
    implicitHeight: 56

    Rectangle {
        anchors.fill: parent
        radius: Theme.radii.tile
        color: root.highlighted
               ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.06 + 0.08 * root.emphasis)
               : Theme.colors.surface
        border.width: root.highlighted ? 1.4 : 1
        border.color: root.highlighted
                      ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.3 + 0.5 * root.emphasis)
                      : Theme.colors.hairline
    }

    Text {
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.gap16
        anchors.right: chip.left
        anchors.rightMargin: Theme.spacing.gap8
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: Theme.text.titleSmall.font
        color: root.highlighted ? Theme.colors.ink : Theme.colors.inkSecondary
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }

    VChip {
        id: chip
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.gap12
        anchors.verticalCenter: parent.verticalCenter
        label: root.mark
        icon: root.markIcon
        color: root.highlighted ? Theme.colors.accentInk : Theme.colors.inkSecondary
    }
}
