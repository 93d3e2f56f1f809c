import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles

// The addresses to type into the device: "DNS اول", and "DNS دوم" when the
// chosen device has a field for it, else the sentence saying it has one.
VCard {
    id: root

    /// The ConsoleSetupPage.
    property var page

    Column {
        width: parent.width
        spacing: 0
        Text {
            width: parent.width
            text: ConsolesTexts.addressesTitle
            font: Theme.text.titleSmall.font
            color: Theme.colors.ink
            horizontalAlignment: Text.AlignLeft
        }
        Item {
            width: 1
            height: Theme.spacing.gap12
        }
        ConsoleAddressRow {
            objectName: "consoles.primary"
            width: parent.width
            label: ConsolesTexts.primaryLabel
            address: root.page.primaryDns
        }
        Item {
            width: 1
            height: Theme.spacing.gap8
        }
        ConsoleAddressRow {
            objectName: "consoles.secondary"
            visible: root.page.acceptsSecondary
            width: parent.width
            label: ConsolesTexts.secondaryLabel
            address: root.page.secondaryDns
        }
        Text {
            objectName: "consoles.oneField"
            visible: !root.page.acceptsSecondary
            width: parent.width
            // A right-to-left sentence even when it starts with a Latin name.
            text: "\u200F" + root.page.oneFieldText
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkMuted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
