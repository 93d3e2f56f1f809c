import QtQuick
import Pelmora.Account
import Pelmora.Kit

// What a signed-in user sees until the program's shell takes this place:
// who is signed in, and the way out.
VPage {
    id: root
    objectName: "signedInPage"

    readonly property var account: AccountHolder.account

    Component.onCompleted: AccountHolder.ensureLoaded()

    SignInHeader {
        title: root.account !== undefined ? AccountTexts.signedInGreeting.arg(root.account.displayName) : ""
        subtitle: root.account !== undefined ? SignInFormat.displayMobile(root.account.phone) : ""
    }

    InlineMessage {
        width: parent.width
        tone: MessageTone.Error
        message: AccountHolder.error
    }

    VButton {
        objectName: "signedIn.signOut"
        variant: VButtonVariant.Outlined
        icon: "logout"
        label: AccountTexts.signOut
        busy: SignOutController.busy
        action: function () {
            SignOutController.signOut();
        }
    }
}
