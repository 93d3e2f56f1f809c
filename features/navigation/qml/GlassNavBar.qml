pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Tokens

// The shell's floating bar of four tabs: a translucent rounded bar over a
// softened copy of what lies behind it, a highlight that slides to the
// selected tab, and per tab an icon, a one-line label and an optional
// badge. Each tab is announced as a button with its label and whether it is
// selected.
Item {
    id: root

    /// [{ label, icon, badge }] in tab order; badge "" for none.
    property var items: []
    property int current: 0
    /// What the bar floats over, softened behind it; null for none.
    property Item backdrop: null

    signal selected(int index)

    implicitHeight: 62
    height: 62

    // The backdrop, taken at a tenth of its size and stretched back: a
    // cheap blur that needs no shader.
    ShaderEffectSource {
        width: Math.max(1, Math.round(root.width / 10))
        height: Math.max(1, Math.round(root.height / 10))
        scale: 10
        transformOrigin: Item.TopLeft
        visible: root.backdrop !== null
        sourceItem: root.backdrop
        sourceRect: root.backdrop ? root.mapToItem(root.backdrop, 0, 0, root.width, root.height)
                                  : Qt.rect(0, 0, 0, 0)
        smooth: true
        live: true
    }

    Rectangle {
        id: bar
        anchors.fill: parent
        radius: 20
        color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b,
                       Theme.dark ? 0.62 : 0.78)
        border.color: Theme.colors.hairline
        border.width: 1
    }

    readonly property real slotWidth: items.length > 0 ? width / items.length : width

    Rectangle {
        id: highlight
        objectName: "navBar.highlight"
        y: 4
        height: parent.height - 8
        width: root.slotWidth - 8
        // Tab 0 sits at the right edge of a right-to-left bar.
        x: (root.LayoutMirroring.enabled ? root.items.length - 1 - root.current : root.current) * root.slotWidth + 4
        radius: 14
        color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.14)
        border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.36)
        border.width: 1
        Behavior on x {
            NumberAnimation {
                duration: Motion.of(320)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.emphasized
            }
        }
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: root.items
            NavBarItem {
                required property var modelData
                required property int index
                width: root.slotWidth
                height: root.height
                label: modelData.label
                icon: modelData.icon
                badge: modelData.badge
                selected: index === root.current
                action: function () {
                    root.selected(index);
                }
            }
        }
    }
}
