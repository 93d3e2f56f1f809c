import QtQuick
import QtQuick.Layouts
import Pelmora.Kit
import Pelmora.Tokens

// The one button of the kit, in three variants (filled, outlined, text).
// It can be pressed only when it has an `action` and is not `busy`. Idle it
// shows the optional icon (18) and, 8 further, the label, centred and cut
// with an ellipsis; busy it shows a 20 by 20 spinner in the variant's ink.
// The two contents cross-fade over the small duration. Screen readers hear
// a button; while busy with an action, "در حال انجام… " before the label.
Item {
    id: root

    property string label: ""
    /// Called on a click or a key press; none disables the button.
    property var action: null
    property bool busy: false
    /// A ligature name of the icon font, or empty for none.
    property string icon: ""
    property int variant: VButtonVariant.Filled
    /// Stretch to the full available width.
    property bool expand: true

    readonly property bool hasAction: typeof action === "function"
    readonly property bool filled: variant === VButtonVariant.Filled
    readonly property bool outlined: variant === VButtonVariant.Outlined
    readonly property bool down: tap.pressed || keyDown
    readonly property bool hovered: hover.hovered
    property bool keyDown: false
    /// The colour of the content: the label, the icon and the spinner.
    readonly property color ink: filled
        ? (enabled ? Theme.controls.filledButton.label : Theme.controls.filledButton.disabledLabel)
        : Qt.rgba(baseInk.r, baseInk.g, baseInk.b, enabled ? 1 : 0.5)
    /// The variant's ink at full strength, for the busy spinner.
    readonly property color variantInk: filled ? Theme.controls.filledButton.label : baseInk
    readonly property color baseInk: outlined ? Theme.controls.outlinedButton.label
                                              : Theme.controls.textButton.label
    readonly property int labelSize: filled ? Theme.controls.filledButton.labelSize
        : outlined ? Theme.controls.outlinedButton.labelSize : Theme.controls.textButton.labelSize
    readonly property int labelWeight: filled ? Theme.controls.filledButton.labelWeight
        : outlined ? Theme.controls.outlinedButton.labelWeight : Theme.controls.textButton.labelWeight
    readonly property real horizontalPadding: variant === VButtonVariant.Text ? Theme.spacing.gap12
                                                                              : Theme.spacing.gap24
    readonly property real verticalPadding: Theme.spacing.gap8

    enabled: hasAction && !busy
    activeFocusOnTab: enabled
    implicitWidth: 2 * horizontalPadding + content.implicitWidth
    implicitHeight: Math.max(variant === VButtonVariant.Text ? 40 : Theme.controls.filledButton.minimumHeight,
                             2 * verticalPadding + content.implicitHeight)
    width: expand && parent ? parent.width : implicitWidth
    Layout.fillWidth: expand

    Accessible.role: Accessible.Button
    Accessible.name: busy && hasAction ? "در حال انجام… " + label : label
    Accessible.focusable: enabled
    Accessible.onPressAction: root.activate()

    function activate() {
        if (enabled)
            root.action.call(null);
    }

    TapHandler {
        id: tap
        onTapped: root.activate()
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    Keys.onPressed: event => {
        if (!event.isAutoRepeat && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                    || event.key === Qt.Key_Enter)) {
            keyDown = true;
            event.accepted = true;
        }
    }
    Keys.onReleased: event => {
        if (keyDown && !event.isAutoRepeat && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                               || event.key === Qt.Key_Enter)) {
            keyDown = false;
            event.accepted = true;
            activate();
        }
    }
    onActiveFocusChanged: if (!activeFocus) keyDown = false

    Rectangle {
        anchors.fill: parent
        radius: root.filled ? Theme.controls.filledButton.radius : Theme.controls.outlinedButton.radius
        color: root.filled ? (root.enabled ? Theme.controls.filledButton.fill
                                           : Theme.controls.filledButton.disabledFill)
                           : "transparent"
        border.width: root.outlined ? Theme.controls.outlinedButton.borderWidth : 0
        border.color: Theme.controls.outlinedButton.border

        // Hover and press: a veil of the content's ink.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.baseInk
            opacity: !root.enabled ? 0 : root.down ? 0.12 : root.hovered ? 0.06 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(Motion.small) } }
        }
        // The keyboard focus ring.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.accentInk
            visible: root.activeFocus
        }
    }

    Item {
        id: content
        x: root.horizontalPadding
        y: root.verticalPadding
        width: root.width - 2 * root.horizontalPadding
        height: root.height - 2 * root.verticalPadding
        // The natural size of the idle content, whatever width it is given.
        implicitWidth: (glyph.visible ? glyph.width + idle.spacing : 0) + text.implicitWidth
        implicitHeight: Math.max(glyph.visible ? glyph.height : 0, text.implicitHeight, 20)

        Row {
            id: idle
            objectName: "idleContent"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: Theme.spacing.gap8
            opacity: root.busy ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: Motion.of(Motion.small) } }

            VIcon {
                id: glyph
                visible: root.icon !== ""
                name: root.icon
                size: 18
                color: root.ink
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: text
                text: root.label
                color: root.ink
                font.family: Theme.fontFamily
                font.pixelSize: root.labelSize * Theme.textScale
                font.weight: root.labelWeight
                elide: Text.ElideRight
                maximumLineCount: 1
                width: Math.min(implicitWidth,
                                content.width - (glyph.visible ? glyph.width + idle.spacing : 0))
                horizontalAlignment: Text.AlignHCenter
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }

        VSpinner {
            objectName: "busyContent"
            anchors.centerIn: parent
            size: 20
            strokeWidth: 2.2
            color: root.variantInk
            opacity: root.busy ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(Motion.small) } }
        }
    }
}
