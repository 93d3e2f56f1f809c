import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// One line with its sign: an icon (18) centred on the first line and, 8
// further, the text in bodySmall, in one colour unless the icon has its
// own; the text wraps and starts at the start side whatever script it
// begins with.
Item {
    id: root

    /// A ligature name of the icon font.
    property string icon: ""
    property string text: ""
    property color color: Theme.colors.inkSecondary
    property color iconColor: color

    implicitHeight: Math.max(glyph.height, label.implicitHeight)
    height: implicitHeight

    VIcon {
        id: glyph
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: Math.max(0, (label.lineHeightPx - height) / 2)
        name: root.icon
        size: 18
        color: root.iconColor
    }
    Text {
        id: label
        objectName: "statusLine.text"
        /// The height of one line, to centre the icon on the first.
        readonly property real lineHeightPx: font.pixelSize * Theme.text.bodySmall.lineHeight
        anchors.left: glyph.right
        anchors.leftMargin: Theme.spacing.gap8
        anchors.right: parent.right
        text: root.text
        font: Theme.text.bodySmall.font
        lineHeight: Theme.text.bodySmall.lineHeight
        color: root.color
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
    }
}
