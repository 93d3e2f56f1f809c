import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// An invoice's status chip: its label in the colour of its tone (paid in
// good, pending in warning, refunded in info, cancelled and voided in muted
// ink).
VChip {
    /// An InvoiceTone value.
    property int tone: InvoiceTone.Muted

    color: tone === InvoiceTone.Good ? Theme.colors.good
         : tone === InvoiceTone.Warning ? Theme.colors.warning
         : tone === InvoiceTone.Info ? Theme.colors.info
         : Theme.colors.inkMuted
}
