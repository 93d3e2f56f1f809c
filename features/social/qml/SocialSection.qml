pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Kit
import Pelmora.Social
import Pelmora.Tokens

// The service's channels on the account screen: the section header, then
// one card row per channel (its icon, the label and, when it has one, the
// handle as the secondary text); a tap opens the channel, and a channel
// that cannot be opened says so in a problem snack. Takes no space while
// the list is empty.
Column {
    id: root
    objectName: "social.section"

    readonly property var accounts: SocialLinksController.accounts

    visible: accounts.length > 0
    height: visible ? implicitHeight : 0
    spacing: Theme.spacing.gap12

    Component.onCompleted: SocialLinksController.ensureLoaded()

    function open(account) {
        const problem = SocialLinksController.openAccount(account);
        if (problem !== undefined)
            Snacks.showProblem(problem);
    }

    VSection {
        width: root.width
        title: SocialTexts.sectionTitle
    }

    Repeater {
        model: root.accounts

        VCard {
            id: row
            required property var modelData
            required property int index
            objectName: "social.row" + index
            width: root.width
            semanticLabel: modelData.label
            action: () => root.open(row.modelData)

            Row {
                width: parent.width
                spacing: Theme.spacing.gap12
                VIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.modelData.icon
                    size: 20
                    color: Theme.colors.inkSecondary
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 20 - outward.width - 2 * parent.spacing
                    spacing: Theme.spacing.gap2
                    Text {
                        width: parent.width
                        text: row.modelData.label
                        font: Theme.text.titleSmall.font
                        color: Theme.colors.ink
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "social.handle"
                        width: parent.width
                        visible: row.modelData.handle !== ""
                        text: row.modelData.handle
                        font: Theme.text.bodySmall.font
                        color: Theme.colors.inkSecondary
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                VIcon {
                    id: outward
                    anchors.verticalCenter: parent.verticalCenter
                    name: "open_in_new"
                    size: 18
                    color: Theme.colors.inkMuted
                }
            }
        }
    }
}
