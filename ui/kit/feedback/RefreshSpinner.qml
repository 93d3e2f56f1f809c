import QtQuick
import QtQuick.Shapes
import Pelmora.Kit

// A circular busy indicator: a three-quarter arc of `stroke` width that
// turns while `running`. With reduced motion it stands still.
Item {
    id: root

    property color color: "white"
    property real stroke: 2
    property bool running: visible
    /// How much of the circle the arc covers (0…1); a pull grows it.
    property real sweep: 0.75
    /// One full turn.
    readonly property int turnMs: 900

    implicitWidth: 20
    implicitHeight: 20

    Shape {
        id: arc
        anchors.fill: parent
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.stroke) / 2
                radiusY: (root.height - root.stroke) / 2
                startAngle: -90
                sweepAngle: 360 * Math.max(0.02, Math.min(1, root.sweep))
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: Motion.of(root.turnMs)
            loops: Animation.Infinite
            running: root.running && !Motion.still
        }
    }
}
