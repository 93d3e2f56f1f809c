import QtQuick
import Pelmora.Tokens

// A labelled text field: the label above, the box on the raised surface
// with a hairline border that turns accent on focus and danger on error,
// and below it the error text (in danger) or the supporting text (in
// `supportingColor`). `lines` above 1 makes a multi-line field that many
// lines high, wrapping and scrolling with the cursor; Enter then makes a
// new line. A `maximumLines` above `lines` makes it grow with its text up
// to that many lines (a one-line start still makes new lines on Enter).
// `borderless` draws the box without fill or border (a composer bar). A single-line field reports Enter as `submitted`. `suffix` is
// shown at the field's end (a unit); `hint` shows while the field is
// empty. `maximumLength` caps the text in both kinds. `leftToRight` lays the text out left to right
// (codes, numbers); `upperCase` turns typed letters to capitals.
Column {
    id: root

    property string label: ""
    property string text: ""
    property string hint: ""
    property string suffix: ""
    property string errorText: ""
    property string supportingText: ""
    property color supportingColor: Theme.colors.inkMuted
    /// 1 for a single line; more for a wrapping field of that many lines.
    property int lines: 1
    property int maximumLines: lines
    property bool borderless: false
    readonly property bool multiLine: maximumLines > 1
    property int maximumLength: 32767
    property bool leftToRight: false
    property bool upperCase: false
    property bool autofocus: false
    /// A denser box (36 instead of 52 high) beside buttons.
    property bool dense: false
    property int inputMethodHints: Qt.ImhNone
    /// The item that takes the keyboard, for tests and focus.
    readonly property Item editor: multiLine ? area : line

    readonly property bool hasError: errorText !== ""

    /// Enter in a single-line field.
    signal submitted()
    /// Every change made by the user (not by setting `text`).
    signal edited()

    function focusField() {
        root.editor.forceActiveFocus();
    }

    spacing: Theme.spacing.gap4
    width: parent ? parent.width : implicitWidth
    Component.onCompleted: if (autofocus) focusField()

    function take(value: string) {
        const next = root.upperCase ? value.toUpperCase() : value;
        if (next === root.text)
            return;
        root.text = next;
        root.edited();
    }

    FontMetrics {
        id: metrics
        font: Theme.text.bodyLarge.font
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
        readonly property bool focused: root.editor.activeFocus
        width: parent.width
        height: root.multiLine
            ? Math.max(root.dense ? 40 : 52,
                       Math.min(Math.max(area.contentHeight, root.lines * metrics.height),
                                root.maximumLines * metrics.height)
                       + 2 * Theme.controls.textField.padding)
            : (root.dense ? 40 : 52)
        radius: Theme.controls.textField.radius
        color: root.borderless ? "transparent" : Theme.controls.textField.fill
        opacity: root.enabled ? 1 : 0.6
        border.color: root.hasError ? (focused ? Theme.controls.textField.focusedErrorBorder
                                               : Theme.controls.textField.errorBorder)
                                    : focused ? Theme.controls.textField.focusedBorder
                                              : Theme.controls.textField.border
        border.width: root.borderless ? 0
                      : focused ? Theme.controls.textField.focusedBorderWidth
                                : Theme.controls.textField.borderWidth

        // The editor's place follows the page's direction; the text inside
        // it may run left to right (codes, numbers).
        Item {
            id: lineSlot
            visible: !root.multiLine
            anchors.left: parent.left
            anchors.right: suffixText.left
            anchors.leftMargin: Theme.controls.textField.padding
            anchors.rightMargin: suffixText.width > 0 ? Theme.spacing.gap8 : Theme.controls.textField.padding
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            TextInput {
                id: line
                enabled: !root.multiLine
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font: Theme.text.bodyLarge.font
                color: Theme.colors.ink
                selectionColor: Theme.colors.accent
                selectedTextColor: Theme.colors.onAccent
                selectByMouse: true
                clip: true
                maximumLength: root.maximumLength
                inputMethodHints: root.inputMethodHints
                horizontalAlignment: TextInput.AlignLeft
                LayoutMirroring.enabled: !root.leftToRight && root.LayoutMirroring.enabled
                Accessible.name: root.label
                onTextEdited: root.take(text)
                onAccepted: root.submitted()
            }
        }

        // A multi-line field is `lines` high; longer text scrolls inside it,
        // following the cursor.
        Flickable {
            id: areaScroller
            visible: root.multiLine
            anchors.fill: parent
            anchors.margins: Theme.controls.textField.padding
            contentWidth: width
            contentHeight: area.contentHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            interactive: contentHeight > height

            function follow(cursor) {
                if (cursor.y < contentY)
                    contentY = cursor.y;
                else if (cursor.y + cursor.height > contentY + height)
                    contentY = cursor.y + cursor.height - height;
            }

            TextEdit {
                id: area
                width: areaScroller.width
                enabled: root.multiLine
                text: root.text
                font: Theme.text.bodyLarge.font
                color: Theme.colors.ink
                selectionColor: Theme.colors.accent
                selectedTextColor: Theme.colors.onAccent
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                inputMethodHints: root.inputMethodHints
                horizontalAlignment: TextEdit.AlignLeft
                LayoutMirroring.enabled: !root.leftToRight && root.LayoutMirroring.enabled
                Accessible.name: root.label
                onCursorRectangleChanged: areaScroller.follow(cursorRectangle)
                onTextChanged: {
                    if (text.length > root.maximumLength) {
                        const at = cursorPosition;
                        text = text.slice(0, root.maximumLength);
                        cursorPosition = Math.min(at, text.length);
                        return;
                    }
                    if (activeFocus || text !== root.text)
                        root.take(text);
                }
            }
        }

        Text {
            objectName: "textField.hint"
            anchors.fill: root.multiLine ? areaScroller : lineSlot
            visible: root.text === "" && root.hint !== ""
            text: root.hint
            font: Theme.text.bodyLarge.font
            color: Theme.colors.inkMuted
            elide: Text.ElideRight
            horizontalAlignment: root.leftToRight ? Text.AlignLeft : Text.AlignLeft
            verticalAlignment: root.multiLine ? Text.AlignTop : Text.AlignVCenter
            LayoutMirroring.enabled: !root.leftToRight && root.LayoutMirroring.enabled
        }

        Text {
            id: suffixText
            anchors.right: parent.right
            anchors.rightMargin: width > 0 ? Theme.controls.textField.padding : 0
            anchors.verticalCenter: parent.verticalCenter
            width: root.suffix === "" ? 0 : implicitWidth
            text: root.suffix
            font: Theme.text.bodyMedium.font
            color: Theme.colors.inkMuted
        }
    }

    Text {
        objectName: "textField.support"
        width: parent.width
        text: root.hasError ? root.errorText : root.supportingText
        visible: text !== ""
        font: Theme.text.bodySmall.font
        color: root.hasError ? Theme.colors.danger : root.supportingColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
