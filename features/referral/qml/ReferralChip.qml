import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Referral

// An invitee's status chip: the service's label in the colour of its tone
// (rewarded in good, reversed in danger, qualified in info, anything else
// in muted ink).
VChip {
    /// A ReferralTone value.
    property int tone: ReferralTone.Muted

    color: tone === ReferralTone.Good ? Theme.colors.good
         : tone === ReferralTone.Danger ? Theme.colors.danger
         : tone === ReferralTone.Info ? Theme.colors.info
         : Theme.colors.inkMuted
}
