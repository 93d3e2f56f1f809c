pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles

// The notes for every device: one line per note, a 6-px dot in accent ink
// and the note beside it.
VCard {
    id: root

    property var notes: []

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8
        Repeater {
            model: root.notes
            delegate: Item {
                id: line
                required property string modelData
                width: parent ? parent.width : 0
                height: noteText.implicitHeight
                Rectangle {
                    anchors.left: parent.left
                    y: (noteText.font.pixelSize * 1.4 - height) / 2
                    width: 6
                    height: 6
                    radius: 3
                    color: Theme.colors.accentInk
                }
                Text {
                    id: noteText
                    anchors.left: parent.left
                    anchors.leftMargin: 6 + Theme.spacing.gap12
                    anchors.right: parent.right
                    text: line.modelData
                    font: Theme.text.bodySmall.font
                    color: Theme.colors.inkSecondary
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
