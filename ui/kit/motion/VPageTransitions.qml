import QtQuick
import QtQuick.Controls
import Pelmora.Kit

// The transitions between pages of a StackView, 320 ms each: the incoming
// page fades in (ease-out quart) while sliding from 10 % of its width to
// its place (emphasized curve), and the page it covers slides 4.5 % of its
// width the other way (ease-out cubic). Right to left the incoming page
// comes from the left and the covered one moves right; left to right both
// are mirrored. Going back plays the same movements in reverse: the page
// leaving slides and fades out toward where it came from, the page beneath
// returns from 4.5 %.
//
//     StackView {
//         id: stack
//         VPageTransitions { id: moves; view: stack }
//         pushEnter: moves.pushEnter
//         ...
//     }
QtObject {
    id: root

    /// The view whose pages move; its width and direction set the distances.
    property StackView view: null
    /// Whether the layout runs right to left; the view's own direction.
    property bool rightToLeft: view ? view.mirrored
                                    : Qt.locale().textDirection === Qt.RightToLeft

    readonly property int duration: Motion.of(Motion.entrance)

    // Where an incoming page starts and where a covered page goes, in
    // pixels from their place.
    readonly property real incomingFrom: (rightToLeft ? -1 : 1) * 0.1 * (view ? view.width : 0)
    readonly property real coveredTo: (rightToLeft ? 1 : -1) * 0.045 * (view ? view.width : 0)

    readonly property Transition pushEnter: Transition {
        ParallelAnimation {
            NumberAnimation {
                property: "x"
                from: root.incomingFrom
                to: 0
                duration: root.duration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.emphasized
            }
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: root.duration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.easeOutQuart
            }
        }
    }
    readonly property Transition pushExit: Transition {
        NumberAnimation {
            property: "x"
            from: 0
            to: root.coveredTo
            duration: root.duration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.easeOutCubic
        }
    }
    readonly property Transition popEnter: Transition {
        NumberAnimation {
            property: "x"
            from: root.coveredTo
            to: 0
            duration: root.duration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.easeOutCubic
        }
    }
    readonly property Transition popExit: Transition {
        ParallelAnimation {
            NumberAnimation {
                property: "x"
                from: 0
                to: root.incomingFrom
                duration: root.duration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.emphasized
            }
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: root.duration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.easeOutQuart
            }
        }
    }
    readonly property Transition replaceEnter: pushEnter
    readonly property Transition replaceExit: pushExit
}
