import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Identity

// The network the computer is on now: a location icon and the title in the
// colour of the first rule that holds (registered good; blocked warning;
// below the limit info; full warning), the address, its country in a chip,
// the operator in muted ink, the service's warning, and "ثبت این شبکه" when
// it can be registered (busy while the registrar proves it). Highlighted
// while the network is neither registered nor blocked.
VCard {
    id: root

    /// The NetworksPage shown; undefined before a status (the card is then
    /// hidden and reads blanks).
    property var page
    readonly property var p: page !== undefined ? page : ({
        currentHighlighted: false, currentTone: NetworkTone.Info, currentTitle: "",
        currentAddress: "", currentCountry: "", currentOrg: "", currentWarning: "",
        registerable: false
    })
    property bool proving: false

    signal registerAsked()

    highlighted: p.currentHighlighted

    readonly property color toneColor: p.currentTone === NetworkTone.Good ? Theme.colors.good
                                     : p.currentTone === NetworkTone.Warning ? Theme.colors.warning
                                     : Theme.colors.info

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8

        Item {
            width: parent.width
            height: Math.max(icon.height, heading.implicitHeight)

            VIcon {
                id: icon
                objectName: "current.icon"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                name: "location_on"
                size: 28
                color: root.toneColor
            }
            Column {
                id: heading
                anchors.left: icon.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: country.left
                anchors.rightMargin: Theme.spacing.gap8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "current.title"
                    width: parent.width
                    text: root.p.currentTitle
                    font: Theme.text.titleSmall.font
                    color: root.toneColor
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "current.address"
                    width: parent.width
                    text: root.p.currentAddress
                    font: Theme.text.bodyMedium.font
                    color: Theme.colors.ink
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                }
            }
            VChip {
                id: country
                objectName: "current.country"
                visible: root.p.currentCountry !== ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: root.p.currentCountry
            }
        }
        Text {
            objectName: "current.org"
            visible: text !== ""
            width: parent.width
            text: root.p.currentOrg
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkMuted
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            objectName: "current.warning"
            visible: text !== ""
            width: parent.width
            text: root.p.currentWarning
            font: Theme.text.bodySmall.font
            color: Theme.colors.warning
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        VButton {
            objectName: "current.register"
            visible: root.p.registerable
            width: parent.width
            label: NetworksTexts.registerThis
            busy: root.proving
            action: () => root.registerAsked()
        }
    }
}
