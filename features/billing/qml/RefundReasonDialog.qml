import QtQuick
import Pelmora.Kit
import Pelmora.Billing

// Asks why a refund is wanted: "دلیل درخواست" over a three-line field (at
// most 500 characters, focused as the dialog opens, with its hint), and the
// actions "انصراف" (closes with nothing) and "ثبت" (closes with the text,
// trimmed). Escape and a tap outside close with nothing too.
VDialog {
    id: root
    objectName: "refundReasonDialog"

    /// "ثبت" closed the dialog with `reason`, trimmed (perhaps empty).
    signal reasonGiven(string reason)

    /// Opens with an empty field.
    function ask() {
        field.text = "";
        root.open();
    }

    title: InvoiceTexts.reasonTitle
    rejectLabel: InvoiceTexts.reasonCancel
    acceptLabel: InvoiceTexts.reasonSend

    onOpened: field.focusField()
    onAccepted: root.reasonGiven(field.text.trim())

    VTextField {
        id: field
        objectName: "refundReason.field"
        lines: 3
        maximumLength: 500
        hint: InvoiceTexts.reasonHint
    }
}
