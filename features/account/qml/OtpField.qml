pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Account
import Pelmora.Kit
import Pelmora.Tokens

// The one-time-code input: a row of `length` boxes, laid out left to right
// whatever the page's direction, under one invisible focused input that
// takes the typing (and a paste). Only digits are kept (Persian and
// Arabic-Indic ones become ASCII), at most `length`; the boxes show them in
// Persian digits. A full code drops the focus and is reported once through
// `completed`. When `hasError` turns on, the row shakes for 400 ms.
Item {
    id: root

    property int length: 6
    property bool hasError: false
    property bool autofocus: true
    /// Called with the code once `length` digits are typed.
    property var completed: null
    /// Called with the digits on every edit.
    property var changed: null

    readonly property string code: input.text

    /// Clears the boxes and takes the focus again.
    function reset() {
        input.text = "";
        input.forceActiveFocus();
    }

    implicitWidth: row.width
    implicitHeight: 58
    width: parent ? parent.width : implicitWidth

    onHasErrorChanged: if (hasError) shake.restart()
    Component.onCompleted: if (autofocus) input.forceActiveFocus()

    Accessible.role: Accessible.EditableText
    Accessible.name: AccountTexts.otpLabel.arg(root.length)
    Accessible.description: input.text.length === 0 ? AccountTexts.otpEmpty
                                                    : AccountTexts.otpTyped.arg(input.text.length)

    Row {
        id: row
        objectName: "otpField.row"
        // Digits go left to right inside the right-to-left page.
        LayoutMirroring.enabled: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: own.offset
        spacing: 8

        Repeater {
            model: root.length
            Rectangle {
                id: box
                required property int index
                readonly property bool next: input.activeFocus && index === Math.min(input.text.length, root.length - 1)
                objectName: "otpField.box" + index
                width: 48
                height: 58
                radius: 14
                color: Theme.colors.surfaceRaised
                border.color: root.hasError ? Theme.colors.danger
                                            : next ? Theme.colors.accentInk : Theme.colors.hairline
                border.width: root.hasError || input.activeFocus ? 1.6 : 1

                Behavior on border.color {
                    ColorAnimation { duration: Motion.of(120) }
                }
                Behavior on border.width {
                    NumberAnimation { duration: Motion.of(120) }
                }

                Text {
                    anchors.centerIn: parent
                    text: KitFormat.persianDigits(input.text.charAt(box.index))
                    font.family: Theme.text.displaySmall.family
                    font.pixelSize: Theme.text.headlineMedium.pixelSize
                    font.weight: Theme.text.displaySmall.weight
                    lineHeight: 1
                    color: root.hasError ? Theme.colors.danger : Theme.colors.ink
                }
            }
        }
    }

    TextInput {
        id: input
        objectName: "otpField.input"
        anchors.fill: row
        opacity: 0
        cursorVisible: false
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        Accessible.ignored: true

        // No length limit here: a paste may bring spaces and other
        // characters around the digits; the cut comes after they are picked.
        onTextEdited: {
            const digits = SignInFormat.codeDigits(text, root.length);
            if (digits !== text) {
                text = digits;
                cursorPosition = text.length;
            }
            if (typeof root.changed === "function")
                root.changed.call(null, text);
            if (text.length === root.length) {
                focus = false;
                if (typeof root.completed === "function")
                    root.completed.call(null, text);
            }
        }
    }

    QtObject {
        id: own
        property real t: 1
        // 20 × (1 − t) × (1 − 2 × |frac(3t) − 0.5|) pixels.
        readonly property real offset: 20 * (1 - t) * (1 - 2 * Math.abs((3 * t) % 1 - 0.5))
    }
    NumberAnimation {
        id: shake
        target: own
        property: "t"
        from: 0
        to: 1
        duration: Motion.of(400)
    }
}
