import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// An integer shown as text that counts to each new value. The first value
// is shown at once; every later change runs from the number shown at that
// moment to the new one over 520 ms, ease-out cubic (at once with reduced
// motion). Each frame shows the running number rounded to the nearest
// integer, through `format` when one is given (else as a plain integer),
// in Persian digits. The bundled text face draws every Persian digit at
// the same advance, so the width does not jitter while it counts.
Text {
    id: root

    /// The number to show; a fraction is rounded.
    property real value: 0
    /// Optional: a function from an integer to its text.
    property var format: null
    /// The style of the type scale it is drawn in.
    property textStyle textStyle: Theme.text.bodyLarge

    /// The number on screen now, between the old value and the new one
    /// while counting.
    readonly property real shown: counter.shown
    readonly property bool counting: run.running

    QtObject {
        id: counter
        property real shown: 0
        property bool started: false
    }

    NumberAnimation {
        id: run
        target: counter
        property: "shown"
        duration: Motion.of(Motion.count)
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Motion.easeOutCubic
    }

    function written(n) {
        const whole = Math.round(n);
        const plain = typeof root.format === "function" ? root.format.call(null, whole)
                                                         : String(whole);
        return KitFormat.persianDigits(plain);
    }

    function follow() {
        run.stop();
        if (!counter.started || Motion.still) {
            counter.started = true;
            counter.shown = root.value;
            return;
        }
        run.from = counter.shown;
        run.to = root.value;
        run.start();
    }

    text: written(counter.shown)
    font: textStyle.font
    color: textStyle.color
    lineHeight: textStyle.lineHeight

    onValueChanged: if (counter.started) root.follow()
    Component.onCompleted: follow()
}
