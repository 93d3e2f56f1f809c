pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Social
import Pelmora.Tokens

// The service's channels on the settings screen: a card with the title and
// one 48 by 48 icon button per channel (icon in inkSecondary, the label as
// its tooltip); pressing opens the channel, and a channel that cannot be
// opened says so in a problem snack. Takes no space while the list is
// empty.
VCard {
    id: root
    objectName: "social.iconRow"

    readonly property var accounts: SocialLinksController.accounts

    visible: accounts.length > 0
    height: visible ? implicitHeight : 0

    Component.onCompleted: SocialLinksController.ensureLoaded()

    function open(account) {
        const problem = SocialLinksController.openAccount(account);
        if (problem !== undefined)
            Snacks.showProblem(problem);
    }

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8

        Text {
            width: parent.width
            text: SocialTexts.sectionTitle
            font: Theme.text.titleSmall.font
            color: Theme.colors.ink
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }

        Flow {
            width: parent.width
            spacing: Theme.spacing.gap4

            Repeater {
                model: root.accounts

                VPressable {
                    id: button
                    required property var modelData
                    required property int index
                    objectName: "social.icon" + index
                    width: 48
                    height: 48
                    pressedScale: 0.9
                    semanticLabel: modelData.label
                    action: () => root.open(button.modelData)

                    Rectangle {
                        width: button.width
                        height: button.height
                        radius: Theme.radii.tile
                        color: Theme.colors.ink
                        opacity: hover.hovered ? 0.08 : 0
                        border.width: button.activeFocus ? 2 : 0
                        border.color: Theme.colors.accentInk
                    }
                    VIcon {
                        x: (button.width - width) / 2
                        y: (button.height - height) / 2
                        name: button.modelData.icon
                        size: 24
                        color: Theme.colors.inkSecondary
                    }
                    HoverHandler {
                        id: hover
                    }

                    ToolTip.visible: hover.hovered
                    ToolTip.delay: 600
                    ToolTip.text: modelData.label
                }
            }
        }
    }
}
