import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Tickets

// The reply bar under an open thread: on the background with a hairline
// top border, a borderless field of one to five lines (Enter makes a new
// line; Ctrl+Enter sends) with the hint "پاسخ شما…", and the round send
// button, enabled while the trimmed text is not empty and no reply is
// being sent; while one is, it turns. A reply taken clears the field; a
// refused one keeps the text and says why in a failure snack.
Rectangle {
    id: root

    /// The TicketThreadController answered.
    property TicketThreadController controller: null

    readonly property bool canSend: field.text.trim() !== "" && controller !== null
                                    && !controller.replying
    readonly property alias field: field

    function send() {
        if (root.canSend)
            root.controller.send(field.text);
    }

    readonly property Connections outcomes: Connections {
        target: root.controller
        function onReplied() {
            field.text = "";
        }
        function onReplyFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    implicitHeight: Math.max(field.height, send.height) + 2 * Theme.spacing.gap8
    height: implicitHeight
    color: Theme.colors.background

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.colors.hairline
    }

    VTextField {
        id: field
        objectName: "composer.field"
        anchors.left: parent.left
        anchors.right: send.left
        anchors.leftMargin: Theme.spacing.gap8
        anchors.rightMargin: Theme.spacing.gap4
        anchors.verticalCenter: parent.verticalCenter
        width: undefined
        hint: TicketsTexts.replyHint
        borderless: true
        lines: 1
        maximumLines: 5
        Keys.onPressed: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    && (event.modifiers & Qt.ControlModifier)) {
                event.accepted = true;
                root.send();
            }
        }
    }

    VPressable {
        id: send
        objectName: "composer.send"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.gap12
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        pressedScale: 0.9
        enabled: root.canSend
        semanticLabel: TicketsTexts.sendReply
        action: () => root.send()

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.colors.accent
            opacity: send.enabled || busy.visible ? 1 : 0.4
        }
        VIcon {
            anchors.centerIn: parent
            visible: !busy.visible
            // The arrow points where the text runs to.
            name: "send"
            size: 22
            transform: Scale {
                origin.x: 11
                xScale: root.LayoutMirroring.enabled ? -1 : 1
            }
            color: Theme.colors.onAccent
        }
        VSpinner {
            id: busy
            objectName: "composer.busy"
            anchors.centerIn: parent
            visible: root.controller !== null && root.controller.replying
            size: 20
            color: Theme.colors.onAccent
        }
    }
}
