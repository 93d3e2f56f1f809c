import QtQuick
import Pelmora.Tokens

// A section header above a group of cards: the title in titleMedium, 4
// below it the optional subtitle in bodySmall, and an optional `trailing`
// element top-aligned at the end side. 4 at the sides, 16 above, 8 below.
Item {
    id: root

    property string title: ""
    property string subtitle: ""
    /// An element shown at the end side, top-aligned (a chip, a text button).
    property alias trailing: trailingSlot.data

    implicitWidth: 2 * Theme.spacing.gap4 + texts.implicitWidth
                   + (trailingSlot.width > 0 ? trailingSlot.width + Theme.spacing.gap8 : 0)
    implicitHeight: Theme.spacing.gap16 + Math.max(texts.implicitHeight, trailingSlot.height)
                    + Theme.spacing.gap8

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: trailingSlot.left
        anchors.leftMargin: Theme.spacing.gap4
        anchors.rightMargin: trailingSlot.width > 0 ? Theme.spacing.gap8 : 0
        y: Theme.spacing.gap16
        spacing: Theme.spacing.gap4

        Text {
            width: parent.width
            text: root.title
            font: Theme.text.titleMedium.font
            color: Theme.text.titleMedium.color
            lineHeight: Theme.text.titleMedium.lineHeight
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            width: parent.width
            visible: root.subtitle !== ""
            text: root.subtitle
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkSecondary
            lineHeight: Theme.text.bodySmall.lineHeight
            wrapMode: Text.Wrap
        }
    }

    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.gap4
        y: Theme.spacing.gap16
        width: childrenRect.width
        height: childrenRect.height
    }
}
