import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Tokens

// One tab of the floating bar: the icon (rising a little when selected),
// the label in one line, and a badge at the icon's corner when there is
// one.
VPressable {
    id: root

    property string label: ""
    property string icon: ""
    property string badge: ""
    property bool selected: false

    semanticLabel: label
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: selected

    Column {
        anchors.centerIn: parent
        spacing: 2

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22
            height: 22

            VIcon {
                id: glyph
                name: root.icon
                size: 22
                color: root.selected ? Theme.colors.accentInk : Theme.colors.inkSecondary
                y: root.selected ? -0.06 * height : 0
                Behavior on y {
                    NumberAnimation {
                        duration: Motion.of(320)
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: Motion.overshootRelease
                    }
                }
                Behavior on color {
                    ColorAnimation { duration: Motion.of(200) }
                }
            }

            Rectangle {
                objectName: "navBar.badge"
                visible: root.badge !== ""
                anchors.top: parent.top
                anchors.topMargin: -4
                anchors.horizontalCenter: parent.right
                height: 16
                width: Math.max(16, badgeText.implicitWidth + 8)
                radius: 8
                color: Theme.colors.danger
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: root.badge
                    font.family: Theme.text.labelSmall.family
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    // White reads on the danger red in both themes.
                    color: "white"
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: Theme.text.labelMedium.family
            font.pixelSize: Theme.text.labelMedium.pixelSize
            font.weight: root.selected ? Font.Bold : Font.Medium
            color: root.selected ? Theme.colors.accentInk : Theme.colors.inkSecondary
        }
    }
}
