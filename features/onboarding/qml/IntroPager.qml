import QtQuick
import Pelmora.Onboarding
import Pelmora.Kit

// A horizontally paged view of `count` pages, each as large as the view.
// `page` is where it stands, a real number: 0 shows the first page, 0.5
// half of the first and half of the second. The pages lie in the reading
// direction: right to left, the first page is the rightmost and the next
// one waits on the left, so a drag to the right brings it in.
//
// A mouse or touch drag moves the pages with the pointer; on release they
// settle on the nearest page, or on the next page in the drag's direction
// after a quick flick. The mouse wheel (or a touchpad swipe) moves one page
// per gesture: down or toward the next page goes forward. `goTo` moves to a
// page over 320 ms on the emphasized curve (at once with reduced motion).
// The pages are the children; each places itself from `page`.
Item {
    id: root

    property int count: 0
    property real page: 0
    /// The page shown, the nearer one while between two.
    readonly property int currentIndex: Math.round(page)
    /// The page a move is heading to; the current page when at rest.
    readonly property int targetIndex: own.target
    readonly property bool rightToLeft: LayoutMirroring.enabled
    /// +1 when the next page lies to the right, -1 when to the left.
    readonly property int side: rightToLeft ? -1 : 1
    readonly property bool moving: drag.active || settle.running

    default property alias pages: strip.data

    clip: true

    /// Moves to page `index` (clamped to the pages there are).
    function goTo(index: int, animated: bool) {
        const to = Math.max(0, Math.min(count - 1, index));
        own.target = to;
        settle.stop();
        if (!animated || Motion.still || page === to) {
            page = to;
            return;
        }
        settle.from = page;
        settle.to = to;
        settle.start();
    }
    /// Moves `delta` pages on from the page a move is heading to.
    function step(delta: int) {
        goTo(own.target + delta, true);
    }
    /// Takes a wheel's or touchpad's turn: forward is down, or toward the
    /// side the next page lies on.
    function wheelBy(delta: point) {
        const forward = Math.abs(delta.y) >= Math.abs(delta.x) ? -delta.y
                                                              : (rightToLeft ? delta.x : -delta.x);
        gesture.restart();
        if (own.wheelSpent)
            return;
        own.wheelSum += forward;
        if (Math.abs(own.wheelSum) >= 120) {
            own.wheelSpent = true;
            step(own.wheelSum > 0 ? 1 : -1);
        }
    }

    QtObject {
        id: own
        property int target: 0
        property real dragStart: 0
        /// Recent positions of a drag, [{ms, page}], for its speed at release.
        property var samples: []
        property real wheelSum: 0
        property bool wheelSpent: false

        /// Pages per second over the last 100 ms of the drag.
        function speed(): real {
            if (samples.length < 2)
                return 0;
            const last = samples[samples.length - 1];
            let first = samples[0];
            for (const sample of samples) {
                if (last.ms - sample.ms <= 100) {
                    first = sample;
                    break;
                }
            }
            const ms = last.ms - first.ms;
            return ms > 0 ? (last.page - first.page) * 1000 / ms : 0;
        }
        function release() {
            const v = speed();
            // A flick goes on to the next page in its direction; a slow drag
            // lets go to whichever page is nearer.
            const to = v > 0.8 ? Math.ceil(root.page) : v < -0.8 ? Math.floor(root.page)
                                                              : Math.round(root.page);
            root.goTo(to, true);
        }
    }

    NumberAnimation {
        id: settle
        target: root
        property: "page"
        duration: Motion.of(Motion.entrance)
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Motion.emphasized
    }

    Item {
        id: strip
        anchors.fill: parent
    }

    DragHandler {
        id: drag
        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (active) {
                settle.stop();
                own.dragStart = root.page;
                own.samples = [];
            } else {
                own.release();
            }
        }
        onTranslationChanged: {
            if (!active || root.width <= 0)
                return;
            const moved = own.dragStart - root.side * translation.x / root.width;
            root.page = Math.max(0, Math.min(root.count - 1, moved));
            const now = Date.now();
            own.samples = own.samples.filter(s => now - s.ms <= 200).concat([{ ms: now, page: root.page }]);
        }
    }

    // Takes the wheel only; presses go on to the drag below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            root.wheelBy(wheel.angleDelta);
            wheel.accepted = true;
        }
    }

    // A wheel gesture ends after 200 ms without a turn; the next one may
    // move a page again.
    KitTimer {
        id: gesture
        interval: 200
        onTriggered: {
            own.wheelSum = 0;
            own.wheelSpent = false;
        }
    }
}
