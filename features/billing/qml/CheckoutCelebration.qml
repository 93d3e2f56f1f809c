import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The end of a paid purchase: a check mark in the good colour, "اشتراک
// فعال شد", the invoice's line ("فاکتور … پرداخت شد.") centred and one
// button, "باشد". `finished` follows its closing, however it closed.
VDialog {
    id: root
    objectName: "checkout.celebration"

    /// The invoice's line.
    property string text: ""

    signal finished()

    function celebrate(text: string) {
        root.text = text;
        root.open();
    }

    title: CheckoutTexts.celebrationTitle
    icon: "check_circle"
    iconColor: Theme.colors.good
    centred: true
    acceptLabel: CheckoutTexts.celebrationClose
    onAccepted: root.finished()
    onRejected: root.finished()

    Text {
        objectName: "celebration.text"
        width: parent ? parent.width : implicitWidth
        text: root.text
        font: Theme.text.bodyMedium.font
        color: Theme.colors.inkSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
}
