import QtQuick
import Pelmora.Account
import QtQuick.Shapes
import Pelmora.Kit
import Pelmora.Tokens

// The head of every sign-in step: the brand mark in a soft accent glow,
// the title and the subtitle, centred.
Column {
    id: root

    property string title: ""
    property string subtitle: ""

    width: parent ? parent.width : implicitWidth
    spacing: 0

    Item { width: 1; height: 32 }

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 168
        height: 168

        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: 84; centerY: 84
                    centerRadius: 84
                    focalX: 84; focalY: 84
                    GradientStop { position: 0; color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.16) }
                    GradientStop { position: 0.55; color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.04) }
                    GradientStop { position: 1; color: "transparent" }
                }
                PathAngleArc {
                    centerX: 84; centerY: 84
                    radiusX: 84; radiusY: 84
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }
        BrandMark {
            anchors.centerIn: parent
            size: 78
        }
    }

    Item { width: 1; height: 12 }

    Text {
        objectName: "signIn.title"
        width: parent.width
        text: root.title
        font: Theme.text.headlineMedium.font
        color: Theme.colors.ink
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Item { width: 1; height: 8 }

    Text {
        width: parent.width
        text: root.subtitle
        font: Theme.text.bodyMedium.font
        color: Theme.colors.inkSecondary
        lineHeight: 1.6
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Item { width: 1; height: 24 }
}
