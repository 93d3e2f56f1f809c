import QtQuick
import Pelmora.Home
import Pelmora.Kit
import Pelmora.Tokens

// While not connected: what a connection gives, in three rows.
VCard {
    id: root

    readonly property var rows: [
        { icon: "lock", title: HomeTexts.restEncryptedTitle, text: HomeTexts.restEncryptedText },
        { icon: "speed", title: HomeTexts.restFastTitle, text: HomeTexts.restFastText },
        { icon: "block", title: HomeTexts.restNoAdsTitle, text: HomeTexts.restNoAdsText }
    ]

    Column {
        width: parent.width
        spacing: Theme.spacing.gap12
        Repeater {
            model: root.rows
            delegate: Item {
                id: line
                required property var modelData
                width: parent.width
                height: 32
                Rectangle {
                    id: disc
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    radius: 16
                    color: Qt.alpha(Theme.colors.accentInk, 0.12)
                    VIcon {
                        anchors.centerIn: parent
                        name: line.modelData.icon
                        size: 17
                        color: Theme.colors.accentInk
                    }
                }
                Text {
                    id: title
                    anchors.left: disc.right
                    anchors.leftMargin: Theme.spacing.gap12
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.title
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                }
                Text {
                    anchors.left: title.right
                    anchors.leftMargin: Theme.spacing.gap8
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: line.modelData.text
                    font: Theme.text.bodySmall.font
                    color: Theme.colors.inkSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
