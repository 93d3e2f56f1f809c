import QtQuick
import Pelmora.Gate
import Pelmora.Kit
import Pelmora.Tokens

// The one layout of the gate's full-window screens: a tinted circle with
// the screen's icon, the title, the body and, when given, a button, an
// inline message and a line of fine print.
VPage {
    id: root

    property string icon: ""
    property color tint: Theme.colors.accentInk
    property string title: ""
    property string body: ""
    /// A VButton, or null for none; a hidden one takes no room.
    property Item button: null
    /// The inline message's text; undefined shows none.
    property var message
    property string finePrint: ""

    readonly property bool hasButton: button !== null && button.visible

    onButtonChanged: if (button) button.parent = buttonSlot
    Component.onCompleted: if (button) button.parent = buttonSlot

    Item { width: 1; height: 48 }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 88
        height: 88
        radius: 44
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12)
        VIcon {
            anchors.centerIn: parent
            name: root.icon
            size: 40
            color: root.tint
        }
    }

    Item { width: 1; height: 24 }

    Text {
        objectName: "gate.title"
        width: parent.width
        text: root.title
        font: Theme.text.displaySmall.font
        color: Theme.colors.ink
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Item { width: 1; height: 12 }

    Text {
        objectName: "gate.body"
        width: parent.width
        text: root.body
        font: Theme.text.bodyLarge.font
        color: Theme.colors.inkSecondary
        lineHeight: 1.5
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Item { width: 1; height: root.hasButton ? 24 : 0 }

    Item {
        id: buttonSlot
        width: parent.width
        height: root.hasButton ? root.button.height : 0
    }

    Item { width: 1; height: root.hasButton ? 8 : 0 }

    InlineMessage {
        width: parent.width
        tone: MessageTone.Info
        message: root.message
    }

    Item { width: 1; height: root.finePrint !== "" ? 16 : 0 }

    Text {
        objectName: "gate.finePrint"
        width: parent.width
        visible: root.finePrint !== ""
        text: root.finePrint
        font: Theme.text.labelSmall.font
        color: Theme.colors.inkMuted
        lineHeight: 1.5
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Item { width: 1; height: 48 }
}
