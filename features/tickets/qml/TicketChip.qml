import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Tickets

// A ticket's status chip: its label in the colour of its tone.
VChip {
    /// A TicketTone value.
    property int tone: TicketTone.Info

    color: tone === TicketTone.Good ? Theme.colors.good
         : tone === TicketTone.Warning ? Theme.colors.warning
         : tone === TicketTone.Muted ? Theme.colors.inkMuted
         : Theme.colors.info
}
