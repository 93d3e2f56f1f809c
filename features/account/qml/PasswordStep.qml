import QtQuick
import Pelmora.Account
import Pelmora.Kit

// A known number signs in with its password, or asks for a one-time code.
Column {
    id: root

    readonly property var flow: SignInController.state

    function submit() {
        root.forceActiveFocus();
        SignInController.submitPassword(password.text);
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0

    SignInHeader {
        title: AccountTexts.passwordTitle
        subtitle: AccountTexts.passwordSubtitle.arg(SignInFormat.displayMobile(root.flow.phone))
    }

    PasswordField {
        id: password
        objectName: "signIn.password"
        label: AccountTexts.passwordLabel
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
        objectName: "signIn.signIn"
        label: AccountTexts.signIn
        busy: root.flow.busy
        action: function () {
            root.submit();
        }
    }

    Item { width: 1; height: 12 }

    VButton {
        objectName: "signIn.useCode"
        variant: VButtonVariant.Outlined
        label: AccountTexts.useOneTimeCode
        enabled: !root.flow.busy
        action: function () {
            SignInController.useOneTimeCodeInstead();
        }
    }

    Item { width: 1; height: 8 }

    VButton {
        objectName: "signIn.forgot"
        variant: VButtonVariant.Text
        label: AccountTexts.forgotPassword
        enabled: !root.flow.busy
        action: function () {
            SignInController.startPasswordReset();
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
