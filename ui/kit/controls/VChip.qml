import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// A small status label: `color` at 12 % as fill, radius 10, 8 by 3 inside;
// the optional icon (13) in the colour, 4 before the label in labelSmall,
// weight 600, in the colour.
Item {
    id: root

    property string label: ""
    property color color: Theme.colors.inkSecondary
    /// A ligature name of the icon font, or empty for none.
    property string icon: ""

    implicitWidth: row.implicitWidth + 2 * Theme.spacing.gap8
    implicitHeight: row.implicitHeight + 2 * 3
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: Theme.radii.chip
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.12)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacing.gap4

        VIcon {
            visible: root.icon !== ""
            name: root.icon
            size: 13
            color: root.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.label
            font.family: Theme.text.labelSmall.family
            font.pixelSize: Theme.text.labelSmall.pixelSize
            font.weight: Font.DemiBold
            color: root.color
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
}
