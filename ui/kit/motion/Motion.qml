pragma Singleton
import QtQuick
import Pelmora.Kit

// The kit's movements as QML reads them: the durations, the curves (in the
// form `easing.bezierCurve` takes, with `easing.type: Easing.BezierSpline`)
// and the reduce-motion rule. Every animated change takes its duration
// through `of(ms)`: zero when still. Bindings that call `of` follow a change
// of stillness, because the function reads `still` here.
QtObject {
    readonly property bool still: MotionSetting.still

    readonly property int small: MotionSetting.small
    readonly property int pressIn: MotionSetting.pressIn
    readonly property int release: MotionSetting.release
    readonly property int entrance: MotionSetting.entrance
    readonly property int stagger: MotionSetting.stagger
    readonly property int count: MotionSetting.count
    readonly property int pulse: MotionSetting.pulse

    readonly property var easeOut: MotionSetting.easeOut
    readonly property var easeOutCubic: MotionSetting.easeOutCubic
    readonly property var easeOutQuart: MotionSetting.easeOutQuart
    readonly property var overshootRelease: MotionSetting.overshootRelease
    readonly property var emphasized: MotionSetting.emphasized

    /// Whether the system asks applications to turn animations off.
    function stillness(): bool {
        return still;
    }
    /// Zero when still, else `duration`.
    function of(duration: int): int {
        return still ? 0 : duration;
    }
    /// Forces stillness on or off; undefined goes back to the system's
    /// setting. For tests and screenshots.
    function overrideStillness(value) {
        MotionSetting.overrideStillness(value);
    }
}
