pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Social
import Pelmora.Tokens

// The invitation to follow the service's channels, on the home screen. It
// shows only while a pitch is due and the list of channels is not empty,
// and otherwise takes no space. A highlighted card: the pitch's icon in a
// 38 by 38 square of the brand green at 12 %, the pitch's title, a close
// button ("فعلاً نه") that dismisses it, the pitch's text, and a chip per
// channel. A chip records that the user joined (the card goes for good)
// and then opens the channel; one that cannot be opened says so in a
// problem snack.
Item {
    id: root
    objectName: "social.invite"

    readonly property var accounts: SocialLinksController.accounts
    readonly property bool shown: CommunityInvite.pitch !== undefined && accounts.length > 0

    visible: shown
    implicitHeight: shown ? card.implicitHeight : 0

    Component.onCompleted: SocialLinksController.ensureLoaded()

    function join(account) {
        CommunityInvite.joined();
        const problem = SocialLinksController.openAccount(account);
        if (problem !== undefined)
            Snacks.showProblem(problem);
    }

    VCard {
        id: card
        width: root.width
        highlighted: true

        Column {
            width: parent.width
            spacing: Theme.spacing.gap12

            Item {
                width: parent.width
                height: Math.max(plate.height, close.height)

                Rectangle {
                    id: plate
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 38
                    height: 38
                    radius: Theme.radii.tile
                    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g,
                                   Theme.colors.accent.b, 0.12)
                    VIcon {
                        anchors.centerIn: parent
                        name: CommunityInvite.icon
                        size: 20
                        color: Theme.colors.accentInk
                    }
                }
                Text {
                    objectName: "social.invite.title"
                    anchors.left: plate.right
                    anchors.leftMargin: Theme.spacing.gap12
                    anchors.right: close.left
                    anchors.rightMargin: Theme.spacing.gap8
                    anchors.verticalCenter: parent.verticalCenter
                    text: CommunityInvite.title
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                VPressable {
                    id: close
                    objectName: "social.invite.close"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    pressedScale: 0.9
                    semanticLabel: SocialTexts.notNow
                    action: () => CommunityInvite.dismiss()

                    Rectangle {
                        width: close.width
                        height: close.height
                        radius: width / 2
                        color: Theme.colors.ink
                        opacity: closeHover.hovered ? 0.08 : 0
                        border.width: close.activeFocus ? 2 : 0
                        border.color: Theme.colors.accentInk
                    }
                    VIcon {
                        x: (close.width - width) / 2
                        y: (close.height - height) / 2
                        name: "close"
                        size: 20
                        color: Theme.colors.inkSecondary
                    }
                    HoverHandler {
                        id: closeHover
                    }
                    ToolTip.visible: closeHover.hovered
                    ToolTip.delay: 600
                    ToolTip.text: SocialTexts.notNow
                }
            }

            Text {
                objectName: "social.invite.text"
                width: parent.width
                text: CommunityInvite.text
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                lineHeight: 1.7
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }

            Flow {
                width: parent.width
                spacing: Theme.spacing.gap8

                Repeater {
                    model: root.accounts

                    VPressable {
                        id: chip
                        required property var modelData
                        required property int index
                        objectName: "social.invite.chip" + index
                        width: chipRow.implicitWidth + 2 * Theme.spacing.gap12
                        height: 38
                        pressedScale: 0.95
                        semanticLabel: modelData.label
                        action: () => root.join(chip.modelData)

                        Rectangle {
                            width: chip.width
                            height: chip.height
                            radius: height / 2
                            color: Theme.colors.surfaceRaised
                            border.width: chip.activeFocus ? 2 : 1
                            border.color: chip.activeFocus ? Theme.colors.accentInk
                                                           : Theme.colors.hairline
                        }
                        Row {
                            id: chipRow
                            x: Theme.spacing.gap12
                            height: chip.height
                            spacing: Theme.spacing.gap8
                            VIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: chip.modelData.icon
                                size: 18
                                color: Theme.colors.ink
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData.label
                                font: Theme.text.labelLarge.font
                                color: Theme.colors.ink
                            }
                        }
                    }
                }
            }
        }
    }
}
