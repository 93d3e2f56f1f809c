pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// A choice among a few values: a bar (surface at 72 %, hairline border,
// radius 20, 4 inside) whose segments share its width equally. The segment
// whose value is `selected` is filled with the brand green at 14 % and
// bordered with it at 42 %, its label in accent ink, bold; the others are
// transparent with the label in inkSecondary. A segment that matches no
// value leaves every segment unselected.
//
// A click, Space or Enter on a segment, or an arrow key moving to the
// neighbouring segment (in the layout's direction), emits `activated` with
// that segment's value; the control never changes `selected` itself.
Rectangle {
    id: root

    /// The value of the selected segment.
    property var selected
    /// The segments, each {value, label, icon (optional ligature name)}.
    property var segments: []
    readonly property bool rightToLeft: LayoutMirroring.enabled
    readonly property real inset: Theme.spacing.gap4

    /// The brand green at `opacity`.
    function green(opacity) {
        const c = Theme.colors.accent;
        return Qt.rgba(c.r, c.g, c.b, opacity);
    }

    /// A segment was chosen (also when it was already selected).
    signal activated(var value)

    implicitWidth: row.implicitWidth + 2 * inset
    implicitHeight: row.implicitHeight + 2 * inset
    radius: Theme.radii.card
    color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.72)
    border.width: 1
    border.color: Theme.colors.hairline

    /// The segment `step` places after the focused one (or the selected
    /// one) in reading order, made current: focused and activated.
    function move(step) {
        let from = -1;
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i);
            if (item.activeFocus)
                from = i;
        }
        if (from < 0)
            from = Math.max(0, segments.findIndex(s => s.value === selected));
        const to = Math.min(Math.max(from + step, 0), repeater.count - 1);
        if (to === from)
            return;
        repeater.itemAt(to).forceActiveFocus(Qt.TabFocusReason);
        root.activated(segments[to].value);
    }

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right)
            return;
        // The next segment lies to the right in a left-to-right layout and
        // to the left in a right-to-left one.
        const towardRight = event.key === Qt.Key_Right;
        move(towardRight !== rightToLeft ? 1 : -1);
        event.accepted = true;
    }

    Row {
        id: row
        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset

        Repeater {
            id: repeater
            model: root.segments

            VPressable {
                id: segment
                required property var modelData
                required property int index
                readonly property bool isSelected: root.selected !== undefined
                                                   && modelData.value === root.selected

                width: repeater.count > 0 ? row.width / repeater.count : 0
                implicitWidth: face.implicitWidth
                height: face.implicitHeight
                pressedScale: 0.97
                semanticLabel: modelData.label
                action: () => root.activated(segment.modelData.value)
                Accessible.checkable: true
                Accessible.checked: isSelected

                Rectangle {
                    id: face
                    width: segment.width
                    implicitWidth: column.implicitWidth + 2 * Theme.spacing.gap16
                    implicitHeight: column.implicitHeight + 2 * Theme.spacing.gap12
                    height: implicitHeight
                    radius: Theme.radii.tile
                    color: segment.isSelected ? root.green(0.14)
                                              : "transparent"
                    border.width: 1
                    border.color: segment.isSelected ? root.green(0.42)
                                                     : "transparent"
                    Behavior on color { ColorAnimation { duration: Motion.of(Motion.small) } }
                    Behavior on border.color { ColorAnimation { duration: Motion.of(Motion.small) } }

                    // The keyboard focus ring.
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -2
                        radius: parent.radius + 2
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.colors.accentInk
                        visible: segment.activeFocus
                    }

                    Column {
                        id: column
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.spacing.gap16
                        spacing: Theme.spacing.gap4

                        VIcon {
                            visible: segment.modelData.icon !== undefined && segment.modelData.icon !== ""
                            name: segment.modelData.icon ?? ""
                            size: 20
                            color: label.color
                            anchors.horizontalCenter: parent.horizontalCenter
                        }
                        Text {
                            id: label
                            width: parent.width
                            text: segment.modelData.label
                            font.family: Theme.text.labelLarge.family
                            font.pixelSize: Theme.text.labelLarge.pixelSize
                            font.weight: segment.isSelected ? Font.Bold : Font.Medium
                            color: segment.isSelected ? Theme.colors.accentInk : Theme.colors.inkSecondary
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            Accessible.ignored: true
                            Behavior on color { ColorAnimation { duration: Motion.of(Motion.small) } }
                        }
                    }
                }
            }
        }
    }
}
