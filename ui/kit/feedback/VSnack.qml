import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// The window's message area for transient snack messages; place it along
// the bottom of the window. Screens reach it through the singleton
// `Snacks` (or call it directly). One message at a time: a new one replaces
// the one on screen at once. A failure stays 6 seconds, any other message
// 3, and each hides by itself. Time runs on KitClock.
Item {
    id: root

    /// How long a failure stays, and any other message.
    readonly property int failureMs: 6000
    readonly property int otherMs: 3000

    /// The message on screen: its text and tone, or none.
    readonly property bool showing: own.showing
    readonly property string text: own.text
    readonly property int tone: own.tone

    function showDone(text: string) { show(VSnackTone.Success, text); }
    function showNote(text: string) { show(VSnackTone.Neutral, text); }
    function showProblem(text: string) { show(VSnackTone.Failure, text); }
    /// A failed operation: the service error's own message, else the
    /// general text.
    function showFailure(error) { show(VSnackTone.Failure, Snacks.failureText(error)); }
    function show(tone: int, text: string) {
        own.tone = tone;
        own.text = text;
        own.showing = true;
        bar.opacity = 0;
        entrance.restart();
        timer.interval = tone === VSnackTone.Failure ? root.failureMs : root.otherMs;
        timer.restart();
    }
    function hide() {
        timer.stop();
        own.showing = false;
    }

    function toneColor(tone: int): color {
        switch (tone) {
        case VSnackTone.Success: return Theme.colors.good;
        case VSnackTone.Failure: return Theme.colors.danger;
        default: return Theme.colors.info;
        }
    }
    function toneIcon(tone: int): string {
        switch (tone) {
        case VSnackTone.Success: return "check_circle";
        case VSnackTone.Failure: return "error";
        default: return "info";
        }
    }

    implicitHeight: bar.height + 2 * Theme.spacing.gap16

    QtObject {
        id: own
        property bool showing: false
        property string text: ""
        property int tone: VSnackTone.Neutral
    }

    Connections {
        target: Snacks
        function onRequested(tone: int, text: string) { root.show(tone, text); }
    }

    KitTimer {
        id: timer
        onTriggered: root.hide()
    }

    Rectangle {
        id: bar
        readonly property color toneColor: root.toneColor(root.tone)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing.gap16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.spacing.pageHorizontal, Theme.spacing.listMaxWidth)
        height: row.implicitHeight + 2 * Theme.spacing.gap12
        visible: root.showing
        radius: Theme.controls.snackBar.radius
        color: Theme.controls.snackBar.fill
        border.width: 1
        border.color: Qt.rgba(toneColor.r, toneColor.g, toneColor.b, 0.45)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.text

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.spacing.gap16
            anchors.rightMargin: Theme.spacing.gap16
            spacing: Theme.spacing.gap12

            VIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                name: root.toneIcon(root.tone)
                size: 20
                color: bar.toneColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - icon.width - row.spacing
                text: root.text
                font: Theme.text.bodyMedium.font
                color: Theme.controls.snackBar.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        NumberAnimation {
            id: entrance
            target: bar
            property: "opacity"
            to: 1
            duration: Motion.of(Motion.small)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.easeOutCubic
        }
    }
}
