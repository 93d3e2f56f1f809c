import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles

// One address to type into the device: the label in small muted letters,
// 2 below it the address (selectable, always left to right), and at the
// end a copy button. Copying puts the address on the clipboard and says so.
Item {
    id: root

    property string label: ""
    property string address: ""

    implicitHeight: Math.max(texts.implicitHeight, copy.height)

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: copy.left
        anchors.rightMargin: Theme.spacing.gap8
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.gap2
        Text {
            width: parent.width
            // Right to left, though it starts with "DNS".
            text: "\u200F" + root.label
            font: Theme.text.labelSmall.font
            color: Theme.colors.inkMuted
            horizontalAlignment: Text.AlignLeft
        }
        TextEdit {
            objectName: "consoles.address.value"
            width: parent.width
            text: root.address
            readOnly: true
            selectByMouse: true
            font: Theme.text.titleMedium.font
            color: Theme.colors.ink
            selectionColor: Theme.colors.accentInk
            textFormat: TextEdit.PlainText
            // At the start edge, under its label; digits, dots and colons
            // keep their left-to-right order in a right-to-left line.
            horizontalAlignment: TextEdit.AlignLeft
        }
    }

    VIconButton {
        id: copy
        objectName: "consoles.address.copy"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: "content_copy"
        iconSize: 19
        iconColor: Theme.colors.inkMuted
        tooltip: ConsolesTexts.copyTooltip.arg(root.label)
        action: () => {
            ConsoleWatch.copy(root.address);
            Snacks.showDone("\u200F" + ConsolesTexts.copied.arg(root.label));
        }
    }
}
