import QtQuick
import QtQuick.Shapes
import Pelmora.Tokens

// The first thing the window shows while the program starts: the brand
// tile with the shield, and a spinner that only appears when start-up takes
// longer than 600 ms, so a fast start never flashes one.
Rectangle {
    id: splash
    objectName: "splash"
    color: Theme.colors.background

    // Shapes are antialiased by multisampling when drawn through a graphics
    // API; the software renderer antialiases paths by itself.
    readonly property bool multisample: GraphicsInfo.api !== GraphicsInfo.Software

    Column {
        anchors.centerIn: parent
        spacing: 24

        Rectangle {
            objectName: "splash.tile"
            width: 72
            height: 72
            radius: 20
            color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.12)

            Shape {
                objectName: "splash.shield"
                anchors.centerIn: parent
                width: 34
                height: 34
                layer.enabled: splash.multisample
                layer.samples: 4
                layer.smooth: true

                // A rounded shield outline drawn in a 34 × 34 box.
                ShapePath {
                    strokeColor: Theme.colors.accentInk
                    strokeWidth: 2.4
                    fillColor: "transparent"
                    joinStyle: ShapePath.RoundJoin
                    capStyle: ShapePath.RoundCap
                    PathSvg {
                        path: "M 17 3.6 L 27.6 7.8 L 27.6 15.6 C 27.6 22.4 23.2 28.2 17 30.5 C 10.8 28.2 6.4 22.4 6.4 15.6 L 6.4 7.8 Z"
                    }
                }
            }
        }

        Shape {
            id: progress
            objectName: "splash.progress"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 20
            height: 20
            // Kept in the layout while transparent, so the tile never moves
            // when the spinner appears.
            opacity: 0
            layer.enabled: splash.multisample
            layer.samples: 4
            layer.smooth: true

            ShapePath {
                strokeColor: Theme.colors.accentInk
                strokeWidth: 2.2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 10
                    centerY: 10
                    radiusX: 8.9
                    radiusY: 8.9
                    startAngle: -90
                    sweepAngle: 270
                }
            }

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1100
                loops: Animation.Infinite
                running: progress.opacity > 0
            }

            SequentialAnimation {
                running: true
                PauseAnimation { duration: 600 }
                NumberAnimation { target: progress; property: "opacity"; to: 1; duration: 200 }
            }
        }
    }
}
