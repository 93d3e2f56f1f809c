import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Services

// The plan banner over the services list: the sign of what the plan allows
// (tune, a lock when the allowance is used up, all-inclusive on a plan that
// controls nothing), its title and its text. Highlighted when the plan may
// control nothing.
VCard {
    id: root

    /// The PlanBanner to show.
    property var banner

    highlighted: banner.controlsNothing

    Item {
        width: parent.width
        implicitHeight: Math.max(icon.height, texts.implicitHeight)
        height: implicitHeight

        VIcon {
            id: icon
            anchors.left: parent.left
            anchors.top: parent.top
            name: root.banner.spent ? "lock" : root.banner.controlsNothing ? "all_inclusive" : "tune"
            size: 20
            color: root.banner.spent ? Theme.colors.warning : Theme.colors.accentInk
        }
        Column {
            id: texts
            anchors.left: icon.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: parent.right
            spacing: Theme.spacing.gap4
            Text {
                objectName: "planBanner.title"
                width: parent.width
                text: root.banner.title
                font: Theme.text.titleSmall.font
                color: Theme.colors.ink
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                objectName: "planBanner.text"
                width: parent.width
                text: root.banner.text
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                lineHeight: Theme.text.bodySmall.lineHeight
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
