import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Tokens

// One entry of the account tab: an icon, a title, an optional subtitle, an
// optional count chip, and a chevron; a tap opens `route` on top of the tab.
VCard {
    id: root

    property string icon: ""
    property string title: ""
    property string subtitle: ""
    /// The chip's text; empty shows none.
    property string badge: ""
    property string route: ""
    /// What a tap does instead of opening `route`.
    property var tap: null

    semanticLabel: title
    action: function () {
        if (typeof root.tap === "function")
            root.tap.call(null);
        else
            Router.push(root.route);
    }

    Item {
        width: parent.width
        implicitHeight: Math.max(24, texts.implicitHeight)
        VIcon {
            id: glyph
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            size: 20
            color: Theme.colors.inkSecondary
        }
        Column {
            id: texts
            anchors.left: glyph.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: chip.visible ? chip.left : chevron.left
            anchors.rightMargin: Theme.spacing.gap8
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.gap2
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: root.title
                font: Theme.text.titleSmall.font
                color: Theme.colors.ink
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                visible: root.subtitle !== ""
                horizontalAlignment: Text.AlignLeft
                text: root.subtitle
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
            }
        }
        VChip {
            id: chip
            anchors.right: chevron.left
            anchors.rightMargin: Theme.spacing.gap8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.badge !== ""
            label: root.badge
            color: Theme.colors.danger
        }
        VChevron {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
