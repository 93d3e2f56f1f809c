import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// A retry button of the feedback components: `outlined` draws the stock
// outlined button, else the stock text button; never stretched. It stands
// in for the kit's VButton (outlined / text, expand false) and is the one
// place to switch to it.
VPressable {
    id: root

    property string label: ""
    property bool outlined: false

    readonly property color ink: outlined ? Theme.controls.outlinedButton.label
                                          : Theme.controls.textButton.label

    implicitWidth: caption.implicitWidth + 2 * (outlined ? Theme.spacing.gap24 : Theme.spacing.gap12)
    implicitHeight: outlined ? Theme.controls.outlinedButton.minimumHeight
                             : caption.implicitHeight + 2 * Theme.spacing.gap8
    pressedScale: 0.97
    semanticLabel: label

    Rectangle {
        anchors.fill: parent
        radius: root.outlined ? Theme.controls.outlinedButton.radius : Theme.radii.tile
        color: hover.hovered ? Qt.rgba(root.ink.r, root.ink.g, root.ink.b, 0.08) : "transparent"
        border.width: root.activeFocus ? 2 : (root.outlined ? Theme.controls.outlinedButton.borderWidth : 0)
        border.color: root.activeFocus ? Theme.colors.accentInk : Theme.controls.outlinedButton.border
    }
    Text {
        id: caption
        anchors.centerIn: parent
        text: root.label
        font.family: Theme.fontFamily
        font.pixelSize: root.outlined ? Theme.controls.outlinedButton.labelSize
                                      : Theme.controls.textButton.labelSize
        font.weight: root.outlined ? Theme.controls.outlinedButton.labelWeight
                                   : Theme.controls.textButton.labelWeight
        color: root.ink
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
}
