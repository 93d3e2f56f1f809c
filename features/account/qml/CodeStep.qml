import QtQuick
import Pelmora.Account
import Pelmora.Kit
import Pelmora.Tokens

// The one-time code: six boxes, a countdown to the next code, and the
// ways back. A code the service refused clears after the next frame, so
// the red digits are seen once; the error stays until the user types.
Column {
    id: root

    readonly property var flow: SignInController.state
    readonly property bool rejected: flow.codeRejected
    /// Seconds before another code may be asked for.
    property int secondsLeft: flow.resendAfterSeconds
    /// A resend was asked for; the countdown restarts when it has run.
    property bool resending: false

    function titleFor(purpose: int): string {
        return purpose === OtpPurpose.Register ? AccountTexts.codeTitleRegister
             : purpose === OtpPurpose.Reset ? AccountTexts.codeTitleReset
             : AccountTexts.codeTitleLogin;
    }
    function restartCountdown() {
        secondsLeft = flow.resendAfterSeconds;
        if (secondsLeft > 0)
            tick.restart();
    }
    function resend() {
        resending = true;
        SignInController.resendCode();
        code.reset();
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0
    Component.onCompleted: restartCountdown()

    onRejectedChanged: {
        if (!rejected)
            return;
        if (Window.window)
            Window.window.frameSwapped.connect(own.clearOnce);
        else
            code.reset();
    }
    Connections {
        target: SignInController
        function onStateChanged() {
            if (root.resending && !SignInController.state.busy) {
                root.resending = false;
                root.restartCountdown();
            }
        }
    }
    QtObject {
        id: own
        function clearOnce() {
            if (root.Window.window)
                root.Window.window.frameSwapped.disconnect(own.clearOnce);
            code.reset();
        }
    }
    KitTimer {
        id: tick
        interval: 1000
        onTriggered: {
            root.secondsLeft = Math.max(0, root.secondsLeft - 1);
            if (root.secondsLeft > 0)
                tick.restart();
        }
    }

    SignInHeader {
        title: root.titleFor(root.flow.purpose)
        subtitle: AccountTexts.codeSubtitle.arg(SignInFormat.displayMobile(root.flow.phone))
    }

    OtpField {
        id: code
        objectName: "signIn.code"
        length: 6
        enabled: !root.flow.busy
        hasError: root.flow.codeRejected
        changed: function (text) {
            SignInController.inputEdited();
        }
        completed: function (text) {
            SignInController.submitCode(text);
        }
    }

    InlineMessage {
        width: parent.width
        tone: MessageTone.Error
        message: root.flow.error
    }

    Item { width: 1; height: 24 }

    Item {
        width: parent.width
        height: 24
        VSpinner {
            anchors.centerIn: parent
            size: 20
            visible: root.flow.busy
        }
    }

    Item { width: 1; height: 16 }

    Text {
        objectName: "signIn.countdown"
        width: parent.width
        visible: root.secondsLeft > 0
        text: AccountTexts.resendIn.arg(KitFormat.persianDigits(String(root.secondsLeft)))
        font: Theme.text.bodySmall.font
        color: Theme.colors.inkSecondary
        horizontalAlignment: Text.AlignHCenter
    }
    VButton {
        objectName: "signIn.resend"
        visible: root.secondsLeft === 0
        variant: VButtonVariant.Text
        label: AccountTexts.resendCode
        busy: root.flow.busy && root.resending
        enabled: !root.flow.busy
        action: function () {
            root.resend();
        }
    }

    Item { width: 1; height: 8 }

    VButton {
        objectName: "signIn.usePassword"
        visible: root.flow.purpose !== OtpPurpose.Register
        variant: VButtonVariant.Text
        label: AccountTexts.usePassword
        enabled: !root.flow.busy
        action: function () {
            SignInController.usePasswordInstead();
        }
    }
    VButton {
        objectName: "signIn.changeNumber"
        variant: VButtonVariant.Text
        label: AccountTexts.changeNumber
        enabled: !root.flow.busy
        action: function () {
            SignInController.restart();
        }
    }
}
