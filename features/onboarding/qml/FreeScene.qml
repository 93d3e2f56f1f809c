import QtQuick
import Pelmora.Onboarding
import Pelmora.Tokens

// The `free` scene: two tiers, 244 wide and 12 apart. The free tier, marked
// "free" with a check, is highlighted and its emphasis pulses as
// (1 − cos 2πt) / 2; the subscription, marked "optional" with a premium
// icon, is not.
Column {
    id: root

    /// The scene clock, 0…1.
    property real t: 0.18
    readonly property real pulse: (1 - Math.cos(2 * Math.PI * t)) / 2

    width: 244
    spacing: Theme.spacing.gap12
    Accessible.ignored: true

    TierRow {
        objectName: "freeTier"
        width: parent.width
        label: OnboardingTexts.basicTier
        mark: OnboardingTexts.freeMark
        markIcon: "check"
        highlighted: true
        emphasis: root.pulse
    }
    TierRow {
        objectName: "subscriptionTier"
        width: parent.width
        label: OnboardingTexts.subscriptionTier
        mark: OnboardingTexts.optionalMark
        markIcon: "workspace_premium"
    }
}
