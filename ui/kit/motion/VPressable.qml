import QtQuick
import Pelmora.Kit

// Makes its content pressable: under the pointer (or while Space or Enter
// is held on it) it shrinks toward `pressedScale` over 120 ms, ease-out, and
// on release springs back over 200 ms on the overshoot curve, briefly past
// its resting size. A tap calls `action`. Without an action it is inert and
// not a button for assistive technology; with reduced motion it never
// scales.
Item {
    id: root

    default property alias content: holder.data
    /// Called on a tap or a key press; none makes the element inert.
    property var action: null
    /// The size while pressed: 0.975 cards, 0.97 segments, 0.96 and 0.95
    /// chips, 0.9 round header buttons.
    property real pressedScale: 0.975
    property string semanticLabel: ""
    /// Takes the tap for itself alone: set on an element inside another
    /// pressable (a chip on a card), so that a tap on it never reaches the
    /// outer one too.
    property bool exclusive: false

    readonly property bool actionable: typeof action === "function" && enabled
    readonly property bool pressed: tap.pressed || keyPressed
    property bool keyPressed: false

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    // Stays on while it has focus: Qt refuses to turn it off under the
    // focused item (a tile that becomes busy while focused, say).
    activeFocusOnTab: actionable || activeFocus

    Accessible.role: actionable ? Accessible.Button : Accessible.NoRole
    Accessible.name: semanticLabel
    Accessible.focusable: actionable
    Accessible.onPressAction: root.activate()

    function activate() {
        if (actionable)
            root.action.call(null);
    }

    Item {
        id: holder
        anchors.fill: parent
        transformOrigin: Item.Center
    }

    NumberAnimation {
        id: shrink
        target: holder
        property: "scale"
        to: root.pressedScale
        duration: Motion.pressIn
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Motion.easeOut
    }
    NumberAnimation {
        id: spring
        target: holder
        property: "scale"
        to: 1
        duration: Motion.release
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Motion.overshootRelease
    }

    function follow() {
        shrink.stop();
        spring.stop();
        if (!actionable || Motion.still)
            holder.scale = 1;
        else if (pressed)
            shrink.start();
        else if (holder.scale !== 1)
            spring.start();
    }
    onPressedChanged: follow()
    onActionableChanged: follow()
    Connections {
        target: Motion
        function onStillChanged() { root.follow(); }
    }

    TapHandler {
        id: tap
        enabled: root.actionable
        gesturePolicy: root.exclusive ? TapHandler.ReleaseWithinBounds : TapHandler.DragThreshold
        onTapped: root.activate()
    }

    Keys.onPressed: event => {
        if (actionable && !event.isAutoRepeat
                && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                    || event.key === Qt.Key_Enter)) {
            keyPressed = true;
            event.accepted = true;
        }
    }
    Keys.onReleased: event => {
        if (keyPressed && !event.isAutoRepeat
                && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                    || event.key === Qt.Key_Enter)) {
            keyPressed = false;
            event.accepted = true;
            activate();
        }
    }
    onActiveFocusChanged: if (!activeFocus) keyPressed = false
}
