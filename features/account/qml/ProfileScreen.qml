import QtQuick
import Pelmora.Account
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Tokens

// The user's name and the text-message choice. The form starts from the
// shared account and starts again from it whenever it is reloaded (after a
// save, for instance); the save button works only while the form differs
// from the account, and shows progress while saving. The mobile number is
// shown, not edited.
VListPage {
    id: root
    objectName: "profileScreen"

    readonly property var account: AccountHolder.account
    readonly property bool hasAccount: account !== undefined
    readonly property bool changed: hasAccount
                                    && ProfileController.changed(firstField.text, lastField.text, sms.value)

    title: AccountTexts.personalInfoTitle
    animate: false
    back: function () {
        Router.back();
    }
    refresh: function () {
        AccountHolder.reload();
        return new Promise(resolve => own.finish = resolve);
    }
    Component.onCompleted: {
        AccountHolder.ensureLoaded();
        fill();
    }

    QtObject {
        id: own
        property var finish: null
    }

    /// The form from the account as it stands.
    function fill() {
        if (!hasAccount)
            return;
        firstField.text = account.firstName !== undefined ? account.firstName : "";
        lastField.text = account.lastName !== undefined ? account.lastName : "";
        sms.value = account.smsNotifications;
    }
    onAccountChanged: fill()

    Connections {
        target: AccountHolder
        function onChanged() {
            if (!AccountHolder.loading && typeof own.finish === "function") {
                own.finish.call(null);
                own.finish = null;
            }
        }
    }
    Connections {
        target: ProfileController
        function onSaved() {
            Snacks.showDone(AccountTexts.saved);
        }
        function onFailed(message) {
            Snacks.showProblem(message);
        }
    }

    // One block in one of three states: loading, failed, or the form. Only
    // the state shown takes room.
    Item {
        id: body
        implicitHeight: root.hasAccount ? form.implicitHeight
                        : AccountHolder.loading ? loading.implicitHeight : failure.implicitHeight

        SkeletonList {
            id: loading
            objectName: "profile.loading"
            width: parent.width
            visible: !root.hasAccount && AccountHolder.loading
            count: 3
            blockHeight: 80
        }
        ErrorView {
            id: failure
            objectName: "profile.error"
            width: parent.width
            visible: !root.hasAccount && !AccountHolder.loading
            error: AccountHolder.error
            retry: function () {
                AccountHolder.reload();
            }
        }

        Column {
            id: form
            objectName: "profile.form"
            width: parent.width
            visible: root.hasAccount
            spacing: Theme.spacing.gap12

            VCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: Theme.spacing.gap12
                    SignInField {
                        id: firstField
                        objectName: "profile.firstName"
                        width: parent.width
                        label: AccountTexts.firstName
                        input.maximumLength: 40
                    }
                    SignInField {
                        id: lastField
                        objectName: "profile.lastName"
                        width: parent.width
                        label: AccountTexts.lastName
                        input.maximumLength: 40
                    }
                }
            }

            VSection {
                width: parent.width
                title: AccountTexts.mobileSection
            }
            VCard {
                width: parent.width
                Item {
                    width: parent.width
                    implicitHeight: Math.max(24, verifiedChip.implicitHeight)
                    VIcon {
                        id: phoneIcon
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        name: "smartphone"
                        size: 20
                        color: Theme.colors.inkSecondary
                    }
                    Text {
                        anchors.left: phoneIcon.right
                        anchors.leftMargin: Theme.spacing.gap12
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.hasAccount ? SignInFormat.displayMobile(root.account.phone) : ""
                        font: Theme.text.titleSmall.font
                        color: Theme.colors.ink
                    }
                    VChip {
                        id: verifiedChip
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "verified"
                        label: AccountTexts.verified
                        color: Theme.colors.good
                    }
                }
            }

            VSection {
                width: parent.width
                title: AccountTexts.smsSection
            }
            VSwitchTile {
                id: sms
                objectName: "profile.sms"
                width: parent.width
                icon: "sms"
                title: AccountTexts.smsNotifications
                subtitle: AccountTexts.smsNotificationsText
                onChangeRequested: newValue => sms.value = newValue
            }

            Item { width: 1; height: Theme.spacing.gap12 }
            VButton {
                objectName: "profile.save"
                label: AccountTexts.save
                enabled: root.changed && !ProfileController.saving
                busy: ProfileController.saving
                action: function () {
                    ProfileController.save(firstField.text, lastField.text, sms.value);
                }
            }
        }
    }
}
