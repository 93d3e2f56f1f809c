import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Tickets

// Asks before a ticket is closed: "بستن تیکت", why it cannot be answered
// afterwards, "انصراف" and "ببند". Only "ببند" is reported (`confirmed`).
VDialog {
    id: root

    signal confirmed()

    title: TicketsTexts.closeTitle
    acceptLabel: TicketsTexts.closeConfirm
    rejectLabel: TicketsTexts.closeCancel
    onAccepted: root.confirmed()

    Text {
        objectName: "closeDialog.message"
        text: TicketsTexts.closeMessage
        font: Theme.text.bodyMedium.font
        color: Theme.colors.inkSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
