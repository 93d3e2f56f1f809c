import QtQuick
import Pelmora.Account
import Pelmora.Tokens

// A labelled single-line input of the sign-in forms: the label above, the
// field on the raised surface with a hairline border that turns accent on
// focus and danger on error, and below it the supporting text or the
// validator's complaint. The complaint appears on `validate()` and follows
// every later edit.
Column {
    id: root

    property string label: ""
    property alias text: input.text
    property alias input: input
    property string supportingText: ""
    /// function(text) returning the complaint, or undefined when valid.
    property var validator: null
    /// Left to right and centred text (numbers, codes).
    property bool leftToRight: false
    property bool secret: false
    property bool autofocus: false
    /// An item shown at the end of the field (the password's eye).
    property Item trailing: null
    property string errorText: ""

    readonly property bool hasError: errorText !== ""

    signal submitted()

    function validate(): bool {
        errorText = typeof validator === "function" ? (root.validator.call(null, input.text) ?? "") : "";
        return errorText === "";
    }

    spacing: Theme.spacing.gap4
    width: parent ? parent.width : implicitWidth
    onTrailingChanged: if (trailing) trailing.parent = trailingSlot
    Component.onCompleted: {
        if (trailing)
            trailing.parent = trailingSlot;
        if (autofocus)
            input.forceActiveFocus();
    }

    Text {
        width: parent.width
        text: root.label
        visible: text !== ""
        font: Theme.text.labelLarge.font
        color: Theme.colors.inkSecondary
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        id: box
        width: parent.width
        height: 52
        radius: Theme.controls.textField.radius
        color: Theme.controls.textField.fill
        opacity: root.enabled ? 1 : 0.6
        border.color: root.hasError ? (input.activeFocus ? Theme.controls.textField.focusedErrorBorder
                                                          : Theme.controls.textField.errorBorder)
                                    : input.activeFocus ? Theme.controls.textField.focusedBorder
                                                        : Theme.controls.textField.border
        border.width: input.activeFocus ? Theme.controls.textField.focusedBorderWidth
                                        : Theme.controls.textField.borderWidth

        TextInput {
            id: input
            anchors.left: parent.left
            anchors.right: trailingSlot.left
            anchors.leftMargin: Theme.controls.textField.padding
            anchors.rightMargin: trailingSlot.width > 0 ? Theme.spacing.gap4 : Theme.controls.textField.padding
            anchors.verticalCenter: parent.verticalCenter
            font: Theme.text.bodyLarge.font
            color: Theme.colors.ink
            selectionColor: Theme.colors.accent
            selectedTextColor: Theme.colors.onAccent
            selectByMouse: true
            clip: true
            echoMode: root.secret ? TextInput.Password : TextInput.Normal
            horizontalAlignment: root.leftToRight ? TextInput.AlignHCenter : TextInput.AlignLeft
            LayoutMirroring.enabled: !root.leftToRight && root.LayoutMirroring.enabled
            Accessible.name: root.label
            onTextEdited: if (root.hasError) root.validate()
            onAccepted: root.submitted()
        }

        Item {
            id: trailingSlot
            anchors.right: parent.right
            anchors.rightMargin: width > 0 ? Theme.spacing.gap4 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: parent.height
        }
    }

    Text {
        width: parent.width
        text: root.hasError ? root.errorText : root.supportingText
        visible: text !== ""
        font: Theme.text.bodySmall.font
        color: root.hasError ? Theme.colors.danger : Theme.colors.inkMuted
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
