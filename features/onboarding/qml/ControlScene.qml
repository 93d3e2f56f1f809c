pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Onboarding
import Pelmora.Tokens

// The `control` scene: four services, 250 wide and 8 apart, each with its
// switch. Row k is on while 0.12 × k < t < 0.12 × k + 0.72, so they come on
// one after another and go off in the same order.
Column {
    id: root

    /// The scene clock, 0…1.
    property real t: 0.18

    width: 250
    spacing: Theme.spacing.gap8
    Accessible.ignored: true

    Repeater {
        model: [
            { label: OnboardingTexts.videoService, icon: "play_arrow" },
            { label: OnboardingTexts.aiService, icon: "smart_toy" },
            { label: OnboardingTexts.gamesService, icon: "sports_esports" },
            { label: OnboardingTexts.shoppingService, icon: "shopping_bag" },
        ]

        ServiceRow {
            required property int index
            required property var modelData

            objectName: "service" + index
            width: root.width
            label: modelData.label
            icon: modelData.icon
            on: 0.12 * index < root.t && root.t < 0.12 * index + 0.72
        }
    }
}
