import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// A card row with a switch. It never changes `value` itself: a tap on the
// card (the switch included) only asks for the opposite value through
// `changeRequested`, and only while the tile is interactive, that is with
// no `lockReason` and not `busy`. Otherwise nothing reacts.
//
// Leading: `leading` when given, else the icon (19) on a 38 by 38 plate,
// lit (accent ink on accent ink at 14 %) when `value` is true and there is
// no lock, else inkMuted on inkMuted at 8 %. Then the title (inkSecondary
// when locked) and 2 below either the subtitle or, when locked, the lock
// reason in the warning colour. Trailing, in a 52 by 32 slot: a spinner
// while busy, else the switch showing `value`. Locked, screen readers hear
// "{title} — {lockReason}".
VCard {
    id: root

    property string title: ""
    property string subtitle: ""
    /// A ligature name of the icon font, or empty for none.
    property string icon: ""
    /// An element shown instead of the icon plate (a service mark).
    property Item leading: null
    property bool value: false
    property bool busy: false
    /// Why the setting cannot be changed now; empty when it can.
    property string lockReason: ""

    readonly property bool locked: lockReason !== ""
    readonly property bool interactive: !locked && !busy
    readonly property bool lit: value && !locked

    /// A tap asks for `newValue`, the opposite of `value`.
    signal changeRequested(bool newValue)

    horizontalPadding: Theme.spacing.tileHorizontal
    verticalPadding: Theme.spacing.tileVertical
    highlighted: false
    raised: true
    action: interactive ? () => root.changeRequested(!root.value) : null
    semanticLabel: title
    checkable: true
    checked: value

    onLeadingChanged: if (leading) leading.parent = leadingSlot
    Component.onCompleted: if (leading) leading.parent = leadingSlot

    Item {
        width: parent.width
        implicitWidth: leadingSlot.width + Theme.spacing.gap12 + texts.implicitWidth
                       + Theme.spacing.gap12 + trailingSlot.width
        implicitHeight: Math.max(leadingSlot.height, texts.implicitHeight, trailingSlot.height)
        height: implicitHeight

        Item {
            id: leadingSlot
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: root.leading ? root.leading.width : plate.width
            height: root.leading ? root.leading.height : plate.height

            Rectangle {
                id: plate
                objectName: "plate"
                visible: !root.leading
                width: 38
                height: 38
                radius: Theme.radii.tile
                readonly property color tone: root.lit ? Theme.colors.accentInk : Theme.colors.inkMuted
                color: Qt.rgba(tone.r, tone.g, tone.b, root.lit ? 0.14 : 0.08)
                Behavior on color { ColorAnimation { duration: Motion.of(Motion.small) } }

                VIcon {
                    anchors.centerIn: parent
                    name: root.icon
                    size: 19
                    color: plate.tone
                    Behavior on color { ColorAnimation { duration: Motion.of(Motion.small) } }
                }
            }
        }

        Column {
            id: texts
            anchors.left: leadingSlot.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: trailingSlot.left
            anchors.rightMargin: Theme.spacing.gap12
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.gap2

            Text {
                objectName: "title"
                width: parent.width
                text: root.title
                font: Theme.text.titleSmall.font
                lineHeight: Theme.text.titleSmall.lineHeight
                color: root.locked ? Theme.colors.inkSecondary : Theme.text.titleSmall.color
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.name: root.locked ? root.title + " — " + root.lockReason : root.title
            }
            Text {
                objectName: "detail"
                width: parent.width
                visible: text !== ""
                text: root.locked ? root.lockReason : root.subtitle
                font: Theme.text.bodySmall.font
                lineHeight: Theme.text.bodySmall.lineHeight
                color: root.locked ? Theme.colors.warning : Theme.colors.inkSecondary
                wrapMode: Text.Wrap
                Accessible.ignored: root.locked
            }
        }

        Item {
            id: trailingSlot
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            height: 32

            VSpinner {
                anchors.centerIn: parent
                visible: root.busy
                size: 18
                strokeWidth: 2.2
            }
            VSwitch {
                objectName: "switch"
                anchors.fill: parent
                visible: !root.busy
                checked: root.value
            }
        }
    }
}
