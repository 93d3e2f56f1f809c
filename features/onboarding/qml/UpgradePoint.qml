import QtQuick
import Pelmora.Onboarding
import Pelmora.Kit
import Pelmora.Tokens

// One point of the welcome: a 38-pixel rounded square (accent at 12 %)
// with a 19-pixel icon in the accent ink, and beside it the title (title
// medium) over the text (body small, secondary ink).
Item {
    id: root

    property string icon: ""
    property string title: ""
    property string text: ""

    implicitHeight: Math.max(plate.height, words.implicitHeight)

    Rectangle {
        id: plate
        anchors.left: parent.left
        width: 38
        height: 38
        radius: 12
        color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.12)

        VIcon {
            anchors.centerIn: parent
            name: root.icon
            size: 19
            color: Theme.colors.accentInk
        }
    }

    Column {
        id: words
        anchors.left: plate.right
        anchors.leftMargin: Theme.spacing.gap12
        anchors.right: parent.right
        spacing: Theme.spacing.gap2

        Text {
            width: parent.width
            text: root.title
            font: Theme.text.titleMedium.font
            color: Theme.colors.ink
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: root.text
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkSecondary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
    }
}
