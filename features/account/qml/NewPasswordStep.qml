import QtQuick
import Pelmora.Account
import Pelmora.Kit

// A verified reset chooses its new password, under the password rule.
Column {
    id: root

    readonly property var flow: SignInController.state

    function submit() {
        if (!password.validate())
            return;
        root.forceActiveFocus();
        SignInController.submitNewPassword(password.text);
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0

    SignInHeader {
        title: AccountTexts.newPasswordTitle
        subtitle: AccountTexts.newPasswordVerified + "\n" + AccountTexts.newPasswordSignsOut
    }

    PasswordField {
        id: password
        objectName: "signIn.newPassword"
        label: AccountTexts.newPasswordLabel
        supportingText: AccountTexts.passwordRuleHint
        validator: function (text) {
            return SignInController.passwordProblem(text);
        }
        autofocus: true
        enabled: !root.flow.busy
        onSubmitted: root.submit()
    }

    InlineMessage {
        width: parent.width
        tone: MessageTone.Error
        message: root.flow.error
    }

    Item { width: 1; height: 24 }

    VButton {
        objectName: "signIn.savePassword"
        label: AccountTexts.saveAndSignIn
        busy: root.flow.busy
        action: function () {
            root.submit();
        }
    }

    Item { width: 1; height: 8 }

    VButton {
        objectName: "signIn.cancel"
        variant: VButtonVariant.Text
        label: AccountTexts.cancel
        enabled: !root.flow.busy
        action: function () {
            SignInController.restart();
        }
    }
}
