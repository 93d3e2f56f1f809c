import QtQuick
import Pelmora.Account
import Pelmora.Kit
import Pelmora.Tokens

// The first step: the mobile number. Its blocks enter one after another.
VEntranceColumn {
    id: root

    readonly property var flow: SignInController.state
    /// The flow's number, apart from the rest of the flow: the field is
    /// written only when this changes.
    readonly property string flowPhone: flow.phone

    function submit() {
        mobile.forceActiveFocus();
        root.forceActiveFocus();
        SignInController.submitPhone(mobile.text);
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0
    // The field starts with the flow's number and is rewritten only when the
    // flow's number changes (a restart empties it, also while this step is
    // still fading out and comes back). No other change of the flow (an
    // error shown or cleared, busy) touches what the user typed.
    onFlowPhoneChanged: mobile.text = SignInFormat.groupedMobile(flowPhone)

    SignInHeader {
        title: AccountTexts.phoneTitle
        subtitle: AccountTexts.phoneSubtitle
    }

    MobileField {
        id: mobile
        objectName: "signIn.mobile"
        enabled: !root.flow.busy
        Component.onCompleted: text = SignInFormat.groupedMobile(root.flowPhone)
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
