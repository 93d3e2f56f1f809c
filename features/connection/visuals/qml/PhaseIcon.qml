import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.ConnectionVisuals

// The identity strip's icon: a 38-pixel circle filled with `color` at 12 %
// and bordered with it at 22 %, holding a 19-pixel icon in that colour.
// While `turning` the icon turns once per 1,400 ms; when it clears the
// turn in progress ends with an ease-in and the icon rests upright.
Item {
    id: root

    /// The icon font's ligature name.
    property string icon: ""
    property color color: Theme.colors.accent
    property bool turning: false
    /// Reduced motion: the icon still turns (it tells that work is under
    /// way) but comes to rest at once.
    property bool stillness: Motion.still

    /// The icon's angle in degrees (0 upright).
    readonly property real angle: turn.angle
    readonly property bool animating: turn.animating

    implicitWidth: 38
    implicitHeight: 38
    Accessible.ignored: true

    PhaseTurn {
        id: turn
        turning: root.turning
        stillness: root.stillness
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * 0.12)
        border.width: 1
        border.color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * 0.22)
    }

    VIcon {
        anchors.centerIn: parent
        name: root.icon
        size: 19
        color: root.color
        rotation: turn.angle
    }
}
