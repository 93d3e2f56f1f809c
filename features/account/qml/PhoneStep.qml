import QtQuick
import Pelmora.Account
import Pelmora.Kit
import Pelmora.Tokens

// The first step: the mobile number. Its blocks enter one after another.
VEntranceColumn {
    id: root

    readonly property var flow: SignInController.state

    function submit() {
        mobile.forceActiveFocus();
        root.forceActiveFocus();
        SignInController.submitPhone(mobile.text);
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0

    SignInHeader {
        title: AccountTexts.phoneTitle
        subtitle: AccountTexts.phoneSubtitle
    }

    MobileField {
        id: mobile
        objectName: "signIn.mobile"
        enabled: !root.flow.busy
        text: SignInFormat.groupedMobile(root.flow.phone)
        changed: function (text) {
            if (root.flow.error !== undefined)
                SignInController.inputEdited();
        }
        submit: function (text) {
            root.submit();
        }
    }

    InlineMessage {
        width: parent.width
        tone: MessageTone.Error
        message: root.flow.error
    }

    Item { width: 1; height: 24 }

    VButton {
        objectName: "signIn.proceed"
        label: AccountTexts.proceed
        busy: root.flow.busy
        action: function () {
            root.submit();
        }
    }

    Item { width: 1; height: 16 }

    Column {
        width: parent.width
        spacing: Theme.spacing.gap4

        VIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "lock"
            size: 16
            color: Theme.colors.inkMuted
        }
        Text {
            width: parent.width
            text: AccountTexts.termsCreated + "\n" + AccountTexts.termsAccepted
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkMuted
            lineHeight: 1.7
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
