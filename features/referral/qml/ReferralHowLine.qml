import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// One line of how it works: an icon in accent ink at the start, the text
// in secondary ink beside it, wrapping.
Item {
    id: root

    /// The icon's ligature name.
    property string icon: ""
    property string text: ""

    implicitHeight: Math.max(glyph.height, label.implicitHeight)

    VIcon {
        id: glyph
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: 1
        name: root.icon
        size: 20
        color: Theme.colors.accentInk
    }
    Text {
        id: label
        objectName: "referral.howLine.text"
        anchors.left: glyph.right
        anchors.leftMargin: Theme.spacing.gap12
        anchors.right: parent.right
        text: root.text
        font: Theme.text.bodyMedium.font
        color: Theme.colors.inkSecondary
        lineHeight: 1.4
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
    }
}
