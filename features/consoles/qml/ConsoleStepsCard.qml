pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles

// The menu path of the chosen device: "مسیر منو در {name}", then one line
// per step (a numbered circle and the step, each laid out in the direction
// its own text reads), and the device's note when it has one.
VCard {
    id: root

    /// The ConsoleSetupPage.
    property var page

    Column {
        width: parent.width
        spacing: Theme.spacing.gap12
        Text {
            objectName: "consoles.steps.title"
            width: parent.width
            text: root.page.stepsTitle
            font: Theme.text.titleSmall.font
            color: Theme.colors.ink
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Column {
            width: parent.width
            spacing: Theme.spacing.gap8
            Repeater {
                model: root.page.steps
                delegate: Item {
                    id: line
                    required property var modelData
                    required property int index
                    objectName: "consoles.step." + index
                    width: parent ? parent.width : 0
                    height: Math.max(badge.height, stepText.implicitHeight)
                    // A step that reads left to right is laid out left to
                    // right: its number at the left, the text after it.
                    LayoutMirroring.enabled: line.modelData.rightToLeft
                    LayoutMirroring.childrenInherit: true

                    Rectangle {
                        id: badge
                        anchors.left: parent.left
                        anchors.top: parent.top
                        width: 22
                        height: 22
                        radius: 11
                        color: Qt.alpha(Theme.colors.accentInk, 0.14)
                        Text {
                            anchors.centerIn: parent
                            text: line.modelData.number
                            font: Theme.text.labelSmall.font
                            color: Theme.colors.accentInk
                        }
                    }
                    Text {
                        id: stepText
                        objectName: "consoles.step.text"
                        anchors.left: badge.right
                        anchors.leftMargin: Theme.spacing.gap12
                        anchors.right: parent.right
                        // A mark fixes the paragraph's direction to the
                        // step's own, also for a step of digits only.
                        text: (line.modelData.rightToLeft ? "\u200F" : "\u200E")
                              + line.modelData.text
                        font: Theme.text.bodyMedium.font
                        color: Theme.colors.ink
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        textFormat: Text.PlainText
                    }
                }
            }
        }
        Item {
            objectName: "consoles.steps.note"
            visible: root.page.note !== undefined
            width: parent.width
            height: Math.max(info.height, note.implicitHeight)
            VIcon {
                id: info
                anchors.left: parent.left
                anchors.top: parent.top
                name: "info"
                size: 17
                color: Theme.colors.inkMuted
            }
            Text {
                id: note
                anchors.left: info.right
                anchors.leftMargin: Theme.spacing.gap8
                anchors.right: parent.right
                text: root.page.note !== undefined ? root.page.note : ""
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
