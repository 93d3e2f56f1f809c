import QtQuick
import Pelmora.Kit
import Pelmora.Billing

// Asks for a gift code: one field in capitals, focused at once. "اعمال"
// or Enter reports the trimmed text through `entered` (an empty one too:
// the service judges it); "انصراف", Escape or a tap outside report nothing.
VDialog {
    id: root

    signal entered(string code)

    function ask() {
        field.text = "";
        root.open();
    }

    title: WalletTexts.giftCard
    acceptLabel: WalletTexts.apply
    rejectLabel: WalletTexts.cancel
    onOpened: field.focusField()
    onAccepted: root.entered(field.text.trim())

    VTextField {
        id: field
        objectName: "giftDialog.code"
        label: WalletTexts.giftCode
        hint: WalletTexts.giftHint
        leftToRight: true
        upperCase: true
        onSubmitted: root.accept()
    }
}
