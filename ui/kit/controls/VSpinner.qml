import QtQuick
import QtQuick.Shapes
import Pelmora.Kit
import Pelmora.Tokens

// A circular, indeterminate progress spinner: an arc of `strokeWidth` in
// `color`, three quarters of the ring unless `sweep` says otherwise (a pull
// grows it), turning once a second while `running`. It is an indicator, not a
// transition: with reduced motion it stands still.
Item {
    id: root

    property real size: 20
    property real strokeWidth: 2.2
    property color color: Theme.colors.accentInk
    /// How much of the circle the arc covers (0…1).
    property real sweep: 0.75
    property bool running: visible && opacity > 0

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
                sweepAngle: 360 * Math.max(0.02, Math.min(1, root.sweep))
            }
        }

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.running && !Motion.still
        }
    }
}
