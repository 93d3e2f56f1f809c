pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Onboarding
import Pelmora.Tokens

// The page dots under the introduction, 6 apart, in reading order. Dot i
// has the weight w = clamp(1 − |page − i|, 0, 1): it is 6 + 16 × w wide and
// 6 high, and its colour goes from the hairline colour to the accent by w.
// Assistive technology hears "صفحهٔ n از count".
Row {
    id: root

    property int count: 0
    property real page: 0

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: OnboardingTexts.pageOf.arg(String(Math.round(page) + 1)).arg(String(count))

    Repeater {
        model: root.count

        Rectangle {
            required property int index
            readonly property real weight: Math.max(0, Math.min(1, 1 - Math.abs(root.page - index)))
            readonly property color from: Theme.colors.hairline
            readonly property color to: Theme.colors.accent

            objectName: "dot" + index
            width: 6 + 16 * weight
            height: 6
            radius: 3
            color: Qt.rgba(from.r + (to.r - from.r) * weight, from.g + (to.g - from.g) * weight,
                           from.b + (to.b - from.b) * weight, from.a + (to.a - from.a) * weight)
            Accessible.ignored: true
        }
    }
}
