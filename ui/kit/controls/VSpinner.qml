import QtQuick
import QtQuick.Shapes
import Pelmora.Kit
import Pelmora.Tokens

// A circular, indeterminate progress spinner: a three-quarter ring of
// `strokeWidth` in `color` turning once a second while visible. It is an
// indicator, not a transition: with reduced motion it stands still.
Item {
    id: root

    property real size: 20
    property real strokeWidth: 2.2
    property color color: Theme.colors.accentInk

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar
    Accessible.ignored: !visible

    Shape {
        id: ring
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.strokeWidth) / 2
                radiusY: (root.height - root.strokeWidth) / 2
                startAngle: -90
                sweepAngle: 270
            }
        }

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible && root.opacity > 0 && !Motion.still
        }
    }
}
