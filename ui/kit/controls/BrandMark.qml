import QtQuick
import QtQuick.Shapes
import Pelmora.Tokens

// The logo tile: a square of `size` (radius 20 from 56 up, else 14) with a
// diagonal gradient and a thin border in the brand green, the logo inset by
// 17 % of the size on every side. Dark theme: the green from 22 % to 4 %,
// border at 28 %; light theme: dark graphite to near-black, border at 35 %.
Item {
    id: root

    property real size: 38
    /// What assistive technology hears; empty hides the mark from it.
    property string semanticLabel: ""

    readonly property real radius: size >= 56 ? Theme.radii.card : Theme.radii.tile
    readonly property color green: Theme.colors.accent

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.role: Accessible.Graphic
    Accessible.name: semanticLabel
    Accessible.ignored: semanticLabel === ""

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeWidth: 1
            strokeColor: Qt.rgba(root.green.r, root.green.g, root.green.b, Theme.dark ? 0.28 : 0.35)
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: root.size; y2: root.size
                GradientStop {
                    position: 0
                    color: Theme.dark ? Qt.rgba(root.green.r, root.green.g, root.green.b, 0.22)
                                      : "#23262B"
                }
                GradientStop {
                    position: 1
                    color: Theme.dark ? Qt.rgba(root.green.r, root.green.g, root.green.b, 0.04)
                                      : "#141517"
                }
            }
            // A rounded square, inset half a pixel so the border is crisp.
            startX: root.radius; startY: 0.5
            PathLine { x: root.size - root.radius; y: 0.5 }
            PathArc { x: root.size - 0.5; y: root.radius; radiusX: root.radius - 0.5; radiusY: root.radius - 0.5 }
            PathLine { x: root.size - 0.5; y: root.size - root.radius }
            PathArc { x: root.size - root.radius; y: root.size - 0.5; radiusX: root.radius - 0.5; radiusY: root.radius - 0.5 }
            PathLine { x: root.radius; y: root.size - 0.5 }
            PathArc { x: 0.5; y: root.size - root.radius; radiusX: root.radius - 0.5; radiusY: root.radius - 0.5 }
            PathLine { x: 0.5; y: root.radius }
            PathArc { x: root.radius; y: 0.5; radiusX: root.radius - 0.5; radiusY: root.radius - 0.5 }
        }
    }

    Image {
        anchors.fill: parent
        anchors.margins: root.size * 0.17
        source: "../images/logo.png"
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 512
        sourceSize.height: 512
        smooth: true
        mipmap: true
        asynchronous: false
    }
}
