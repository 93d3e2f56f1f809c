import QtQuick
import Pelmora.Tokens

// One fact of the diagnostics card: the label in small secondary text at
// the start, 12 after it the value in small text, in `valueColor`, aligned
// to the left edge. A `leftToRight` value is isolated so it reads left to
// right inside the Persian line.
Item {
    id: root

    property string label: ""
    property string value: ""
    property color valueColor: Theme.colors.ink
    property bool leftToRight: false

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
    height: visible ? implicitHeight : 0

    Text {
        id: labelText
        anchors.left: parent.left
        anchors.top: parent.top
        text: root.label
        font: Theme.text.bodySmall.font
        color: Theme.colors.inkSecondary
    }
    Text {
        id: valueText
        objectName: "value"
        anchors.left: labelText.right
        anchors.leftMargin: Theme.spacing.gap12
        anchors.right: parent.right
        anchors.top: parent.top
        // Left-to-right isolate ... pop directional isolate, built from their
        // code points so no bare control character sits in the source.
        text: root.leftToRight ? String.fromCharCode(0x2066) + root.value + String.fromCharCode(0x2069)
                               : root.value
        font: Theme.text.bodySmall.font
        color: root.valueColor
        // The end side: the left edge of a right-to-left line.
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideMiddle
        maximumLineCount: 1
    }
}
