import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles

// Where the current network stands: a placeholder while its status is
// unknown; behind carrier-grade NAT the set-up's notice in warning; else
// registered (verified, good) or not registered (highlighted, the warning
// text and the way to register).
Item {
    id: root

    /// A ConsoleNetwork value.
    property int network: ConsoleNetwork.Unknown
    /// The ConsoleSetupPage, for the notice.
    property var page
    property string unregisteredText: ""

    signal registerAsked()

    readonly property bool known: network !== ConsoleNetwork.Unknown
    readonly property bool cgnat: network === ConsoleNetwork.BehindCgnat
    readonly property bool registered: network === ConsoleNetwork.Registered

    implicitHeight: known ? card.implicitHeight : placeholder.height

    Skeleton {
        id: placeholder
        objectName: "consoles.status.placeholder"
        visible: !root.known
        width: root.width
        height: 96
    }

    VCard {
        id: card
        visible: root.known
        width: root.width
        highlighted: root.network === ConsoleNetwork.Unregistered

        Column {
            width: parent.width
            spacing: Theme.spacing.gap16
            Item {
                width: parent.width
                height: Math.max(icon.height, texts.implicitHeight)
                VIcon {
                    id: icon
                    objectName: "consoles.status.icon"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    size: 20
                    name: root.cgnat ? "block" : root.registered ? "verified" : "error"
                    color: root.registered ? Theme.colors.good : Theme.colors.warning
                }
                Column {
                    id: texts
                    anchors.left: icon.right
                    anchors.leftMargin: Theme.spacing.gap12
                    anchors.right: parent.right
                    spacing: root.cgnat ? Theme.spacing.gap8 : Theme.spacing.gap4
                    Text {
                        objectName: "consoles.status.title"
                        width: parent.width
                        text: root.cgnat ? root.page.cgnatTitle
                                         : root.registered ? ConsolesTexts.registeredTitle
                                                           : ConsolesTexts.unregisteredTitle
                        font: Theme.text.titleSmall.font
                        color: root.cgnat ? Theme.colors.warning : Theme.colors.ink
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Text {
                        objectName: "consoles.status.text"
                        width: parent.width
                        text: root.cgnat ? root.page.cgnatMessage
                                         : root.registered ? ConsolesTexts.registeredText
                                                           : root.unregisteredText
                        font: Theme.text.bodySmall.font
                        color: Theme.colors.inkSecondary
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
            VButton {
                objectName: "consoles.status.register"
                visible: root.network === ConsoleNetwork.Unregistered
                width: parent.width
                label: ConsolesTexts.goRegister
                icon: "wifi"
                action: () => root.registerAsked()
            }
        }
    }
}
