import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// An integer shown as text that counts to each new value. The first value
// is shown at once; every later change runs from the number shown at that
// moment to the new one over 520 ms, ease-out cubic (at once with reduced
// motion). Each frame shows the running number rounded to the nearest
// integer, through `format` when one is given (else as a plain integer),
// in Persian digits.
//
// Tabular figures: the bundled face draws its Persian digits at different
// advances and Qt 6.4 cannot switch font features on, so the counter sizes
// itself as if every digit were the widest one. Its width then changes
// only with the number of digits, never while it counts through numbers of
// the same length.
Item {
    id: root

    /// The number to show; a fraction is rounded.
    property real value: 0
    /// Optional: a function from an integer to its text.
    property var format: null
    /// The style of the type scale it is drawn in.
    property textStyle textStyle: Theme.text.bodyLarge
    property color color: textStyle.color
    property alias horizontalAlignment: label.horizontalAlignment

    /// What is on screen now.
    readonly property alias text: label.text
    readonly property alias font: label.font
    /// The number on screen now, between the old value and the new one
    /// while counting.
    readonly property real shown: counter.shown
    readonly property bool counting: run.running

    implicitWidth: Math.ceil(digitsAtWidest(label.text))
    implicitHeight: label.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: written(root.value)

    QtObject {
        id: counter
        property real shown: 0
        property bool started: false
    }

    FontMetrics {
        id: metrics
        font: label.font
    }
    // The digit with the largest advance in the current font.
    readonly property string widestDigit: {
        let widest = "۰";
        for (const digit of "۱۲۳۴۵۶۷۸۹") {
            if (metrics.advanceWidth(digit) > metrics.advanceWidth(widest))
                widest = digit;
        }
        return widest;
    }

    function digitsAtWidest(text) {
        return metrics.advanceWidth(text.replace(/[۰-۹]/g, root.widestDigit));
    }

    Text {
        id: label
        anchors.fill: parent
        text: root.written(counter.shown)
        font: root.textStyle.font
        color: root.color
        lineHeight: root.textStyle.lineHeight
        verticalAlignment: Text.AlignVCenter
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

    onValueChanged: if (counter.started) root.follow()
    Component.onCompleted: follow()
}
