import QtQuick
import QtQuick.Controls
import Pelmora.Tokens
import Pelmora.Kit

// A round icon button of an app bar: the icon (22) on a 44 by 44 target, a
// faint ink veil under the pointer, the focus ring, and the tooltip, which
// is also its name for assistive technology.
VPressable {
    id: root

    /// The glyph's ligature name.
    property string icon: ""
    property string tooltip: ""
    property int iconSize: 22
    property color iconColor: Theme.controls.appBar.titleColor

    implicitWidth: 44
    implicitHeight: 44
    pressedScale: 0.9
    semanticLabel: tooltip

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.colors.ink
        opacity: hover.hovered && root.enabled ? 0.08 : 0
        border.width: root.activeFocus ? 2 : 0
        border.color: Theme.colors.accentInk
    }

    VIcon {
        anchors.centerIn: parent
        name: root.icon
        size: root.iconSize
        color: root.iconColor
    }

    HoverHandler {
        id: hover
    }

    ToolTip.visible: hover.hovered && root.tooltip !== ""
    ToolTip.delay: 600
    ToolTip.text: tooltip
}
