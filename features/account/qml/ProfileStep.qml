import QtQuick
import Pelmora.Account
import Pelmora.Kit

// A verified new number gets its name and password (and, optionally, the
// code of whoever invited it).
Column {
    id: root

    readonly property var flow: SignInController.state

    function submit() {
        // Every field shows its complaint at once, not only the first.
        const firstValid = firstName.validate();
        const lastValid = lastName.validate();
        const passwordValid = password.validate();
        if (!firstValid || !lastValid || !passwordValid)
            return;
        root.forceActiveFocus();
        SignInController.submitProfile(firstName.text, lastName.text, password.text, referral.text);
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0

    SignInHeader {
        title: AccountTexts.profileTitle
        subtitle: AccountTexts.profileSubtitle
    }

    SignInField {
        id: firstName
        objectName: "signIn.firstName"
        label: AccountTexts.firstNameLabel
        autofocus: true
        enabled: !root.flow.busy
        validator: function (text) {
            return text.trim().length >= 2 ? undefined : AccountTexts.firstNameMissing;
        }
        onSubmitted: lastName.input.forceActiveFocus()
    }

    Item { width: 1; height: 12 }

    SignInField {
        id: lastName
        objectName: "signIn.lastName"
        label: AccountTexts.lastNameLabel
        enabled: !root.flow.busy
        validator: function (text) {
            return text.trim().length >= 2 ? undefined : AccountTexts.lastNameMissing;
        }
        onSubmitted: password.input.forceActiveFocus()
    }

    Item { width: 1; height: 12 }

    PasswordField {
        id: password
        objectName: "signIn.profilePassword"
        label: AccountTexts.passwordLabel
        supportingText: AccountTexts.passwordRuleHint
        enabled: !root.flow.busy
        validator: function (text) {
            return SignInController.passwordProblem(text);
        }
        onSubmitted: root.submit()
    }

    Item { width: 1; height: 12 }

    SignInField {
        id: referral
        objectName: "signIn.referral"
        label: AccountTexts.referralLabel
        leftToRight: true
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
        objectName: "signIn.createAccount"
        label: AccountTexts.createAccount
        busy: root.flow.busy
        action: function () {
            root.submit();
        }
    }
}
