import QtQuick
import Pelmora.Kit

// One block that fades and slides in when it first appears: the first time
// it is complete, visible and in a shown window. Index 0 starts at once;
// index n starts n × 55 ms later, and only if the block is still visible in
// a window then (otherwise it is simply put in its place, never animated).
// The entrance takes 320 ms: opacity 0 to 1 and a rise from `offset` × its
// own height below its place, both ease-out cubic. With reduced motion the
// block is shown at once. One appearance per block: later changes (new
// content, another index, another parent, hidden and shown again) never
// replay it.
Item {
    id: root

    default property alias content: holder.data
    /// Position among its siblings, 0 or more.
    property int index: 0
    /// The starting drop, as a fraction of the block's own height.
    property real offset: 0.06
    /// False shows the block in its place at once, as reduced motion does.
    property bool animated: true

    /// True from the appearance until the block is in its place.
    readonly property bool waiting: stage.phase === 1 || stage.phase === 2
    /// True once the block is in its place, animated or not.
    readonly property bool entered: stage.phase === 3

    /// Where the content lives (what `content` fills).
    readonly property Item container: holder

    /// Emitted when the animation itself begins.
    signal entranceStarted()

    QtObject {
        id: stage
        // 0 not yet appeared, 1 delayed, 2 entering, 3 in place.
        property int phase: 0
        // 0 before the entrance, 1 in place.
        property real progress: 0
    }

    readonly property bool onScreen: visible && Window.window !== null && Window.window.visible

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: root.width
        height: root.height
        opacity: stage.progress
        transform: Translate { y: (1 - stage.progress) * root.offset * root.height }
    }

    PauseAnimation {
        id: delay
        duration: Motion.of(Math.max(0, root.index) * Motion.stagger)
        onFinished: root.begin()
    }
    NumberAnimation {
        id: entrance
        target: stage
        property: "progress"
        from: 0
        to: 1
        duration: Motion.of(Motion.entrance)
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Motion.easeOutCubic
        onFinished: root.settle()
    }

    function settle() {
        entrance.stop();
        delay.stop();
        stage.progress = 1;
        stage.phase = 3;
    }

    function appear() {
        if (stage.phase !== 0 || !onScreen)
            return;
        if (Motion.still || !animated) {
            settle();
            return;
        }
        stage.phase = 1;
        if (index > 0)
            delay.start();
        else
            begin();
    }

    function begin() {
        if (stage.phase !== 1)
            return;
        if (!onScreen || Motion.still) {
            settle();
            return;
        }
        stage.phase = 2;
        entranceStarted();
        entrance.start();
    }

    onOnScreenChanged: appear()
    Component.onCompleted: appear()
    Connections {
        target: Motion
        function onStillChanged() {
            if (Motion.still && root.waiting)
                root.settle();
        }
    }
}
