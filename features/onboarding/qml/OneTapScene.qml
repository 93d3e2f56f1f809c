import QtQuick
import QtQuick.Shapes
import Pelmora.Onboarding
import Pelmora.Kit
import Pelmora.Tokens
import "scene_curves.js" as Curves

// The `oneTap` scene, 200 × 200: a 116-pixel accent disc in a soft accent
// glow, holding a 52-pixel power icon; around it a ring grows from 120 to
// 194 pixels (ease-out of t) while its accent-ink border (1.6) fades from
// 38 % to nothing.
Item {
    id: root

    /// The scene clock, 0…1.
    property real t: 0.18
    readonly property real growth: Curves.bezier(Motion.easeOut, t)
    readonly property color accent: Theme.colors.accent
    readonly property color accentInk: Theme.colors.accentInk

    implicitWidth: 200
    implicitHeight: 200
    width: implicitWidth
    height: implicitHeight
    Accessible.ignored: true

    // The glow: the accent fading out from the disc's edge.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 100; centerY: 100
                centerRadius: 100
                focalX: 100; focalY: 100
                GradientStop { position: 0; color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.30) }
                GradientStop { position: 0.58; color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.16) }
                GradientStop { position: 1; color: "transparent" }
            }
            PathAngleArc {
                centerX: 100; centerY: 100
                radiusX: 100; radiusY: 100
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Rectangle {
        objectName: "ring"
        readonly property real diameter: 120 + root.growth * (194 - 120)
        anchors.centerIn: parent
        width: diameter
        height: diameter
        radius: diameter / 2
        color: "transparent"
        border.width: 1.6
        border.color: Qt.rgba(root.accentInk.r, root.accentInk.g, root.accentInk.b, 0.38 * (1 - root.growth))
    }

    Rectangle {
        anchors.centerIn: parent
        width: 116
        height: 116
        radius: 58
        color: root.accent

        VIcon {
            anchors.centerIn: parent
            name: "power_settings_new"
            size: 52
            color: Theme.colors.onAccent
        }
    }
}
