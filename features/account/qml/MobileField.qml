import QtQuick
import Pelmora.Account
import Pelmora.Tokens

// The mobile-number input: left to right and centred in the headline
// style with wide letter spacing, on the raised surface. Every edit goes
// through the mobile input rule (digits only, at most 11, grouped 4-3-4)
// with the caret kept after the same digit; Enter submits.
Rectangle {
    id: root

    property alias text: input.text
    property bool autofocus: true
    /// Called with the grouped text on every edit.
    property var changed: null
    /// Called with the grouped text on Enter.
    property var submit: null

    function takeFocus() {
        input.forceActiveFocus();
    }

    implicitWidth: 320
    implicitHeight: 64
    width: parent ? parent.width : implicitWidth
    radius: Theme.controls.textField.radius
    color: Theme.controls.textField.fill
    opacity: enabled ? 1 : 0.6
    border.color: input.activeFocus ? Theme.controls.textField.focusedBorder : Theme.controls.textField.border
    border.width: input.activeFocus ? Theme.controls.textField.focusedBorderWidth
                                    : Theme.controls.textField.borderWidth
    Component.onCompleted: if (autofocus) input.forceActiveFocus()

    TextInput {
        id: input
        objectName: "mobileField.input"
        anchors.fill: parent
        anchors.leftMargin: Theme.controls.textField.padding
        anchors.rightMargin: Theme.controls.textField.padding
        // Numbers read left to right whatever the page's direction.
        LayoutMirroring.enabled: false
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.text.headlineSmall.family
        font.pixelSize: Theme.text.headlineSmall.pixelSize
        font.weight: Theme.text.headlineSmall.weight
        font.letterSpacing: 2
        color: Theme.colors.ink
        selectionColor: Theme.colors.accent
        selectedTextColor: Theme.colors.onAccent
        selectByMouse: true
        inputMethodHints: Qt.ImhDialableCharactersOnly | Qt.ImhNoPredictiveText
        Accessible.role: Accessible.EditableText
        Accessible.name: AccountTexts.mobileHint

        onTextEdited: {
            const formatted = SignInFormat.mobileEdit(text, cursorPosition);
            if (formatted.text !== text) {
                text = formatted.text;
                cursorPosition = formatted.caret;
            } else if (formatted.caret !== cursorPosition) {
                cursorPosition = formatted.caret;
            }
            if (typeof root.changed === "function")
                root.changed.call(null, text);
        }
        onAccepted: if (typeof root.submit === "function") root.submit.call(null, text)
    }

    Text {
        anchors.centerIn: parent
        visible: input.text === ""
        text: AccountTexts.mobileHint
        font: input.font
        color: Qt.rgba(Theme.colors.inkMuted.r, Theme.colors.inkMuted.g, Theme.colors.inkMuted.b, 0.55)
    }
}
