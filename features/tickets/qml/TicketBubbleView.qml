pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Tickets

// One message: at most 82 % of `windowWidth`, at the end side on the brand
// green's tint for the user's own, at the start side on the surface for
// support's. Inside: the sender in small bold text, the body (selectable),
// one line per attachment (a paperclip and the file name) and the time.
Item {
    id: root

    /// The TicketBubble to show.
    property var bubble
    property real windowWidth: width

    readonly property real maxWidth: Math.min(width, windowWidth * 0.82)
    readonly property real inner: Theme.spacing.gap12

    implicitHeight: plate.height

    Rectangle {
        id: plate
        objectName: "bubble.plate"
        anchors.left: root.bubble.fromUser ? undefined : parent.left
        anchors.right: root.bubble.fromUser ? parent.right : undefined
        width: Math.min(root.maxWidth, Math.max(column.implicitWidth, timeText.implicitWidth)
                                       + 2 * root.inner)
        height: column.implicitHeight + 2 * root.inner
        radius: Theme.radii.card
        color: root.bubble.fromUser
               ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.10)
               : Theme.colors.surface
        border.width: 1
        border.color: root.bubble.fromUser
                      ? Qt.rgba(Theme.colors.accentInk.r, Theme.colors.accentInk.g,
                                Theme.colors.accentInk.b, 0.22)
                      : Theme.colors.hairline

        Column {
            id: column
            x: root.inner
            y: root.inner
            width: plate.width - 2 * root.inner
            spacing: Theme.spacing.gap4

            Text {
                objectName: "bubble.sender"
                width: Math.min(implicitWidth, root.maxWidth - 2 * root.inner)
                anchors.left: parent.left
                text: root.bubble.sender
                font.family: Theme.text.labelSmall.family
                font.pixelSize: Theme.text.labelSmall.pixelSize
                font.weight: Font.Bold
                color: root.bubble.fromUser ? Theme.colors.accentInk : Theme.colors.inkSecondary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            TextEdit {
                objectName: "bubble.body"
                width: Math.min(implicitWidth, root.maxWidth - 2 * root.inner)
                anchors.left: parent.left
                text: root.bubble.body
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Theme.text.bodyMedium.font
                color: Theme.colors.ink
                selectionColor: Theme.colors.accent
                selectedTextColor: Theme.colors.onAccent
                horizontalAlignment: TextEdit.AlignLeft
                textFormat: TextEdit.PlainText
            }
            Repeater {
                model: root.bubble.attachments
                delegate: Row {
                    id: attachment
                    required property string modelData
                    anchors.left: parent.left
                    spacing: Theme.spacing.gap4
                    VIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "attach_file"
                        size: 16
                        color: Theme.colors.inkSecondary
                    }
                    Text {
                        objectName: "bubble.attachment"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, root.maxWidth - 2 * root.inner - 20)
                        text: attachment.modelData
                        font: Theme.text.bodySmall.font
                        color: Theme.colors.inkSecondary
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                    }
                }
            }
            Text {
                id: timeText
                objectName: "bubble.time"
                visible: root.bubble.time !== ""
                anchors.left: parent.left
                text: root.bubble.time
                font: Theme.text.labelSmall.font
                color: Theme.colors.inkMuted
                textFormat: Text.PlainText
            }
        }
    }
}
