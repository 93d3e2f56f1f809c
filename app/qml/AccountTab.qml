import QtQuick
import Pelmora.Account
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Notifications
import Pelmora.Tokens

// The account tab: who is signed in, the way into every account screen, the
// social links and the way out (asked first). Pulling reloads the account,
// the unread count and the social links, and ends when the account is in.
VListPage {
    id: root
    objectName: "accountScreen"

    readonly property var account: AccountHolder.account
    /// The social links' section, given by the shell; none shows nothing.
    property Component socialSection: null
    /// Reloads the social links; given by the shell with the section.
    property var reloadSocial: null

    title: AccountTexts.accountTitle
    refresh: function () {
        AccountHolder.reload();
        UnreadCount.refresh();
        if (typeof root.reloadSocial === "function")
            root.reloadSocial.call(null);
        return new Promise(resolve => own.finish = resolve);
    }
    bottomPadding: 96
    Component.onCompleted: AccountHolder.ensureLoaded()

    QtObject {
        id: own
        /// Ends the pull once the account has loaded again.
        property var finish: null
    }
    Connections {
        target: AccountHolder
        function onChanged() {
            if (!AccountHolder.loading && typeof own.finish === "function") {
                own.finish.call(null);
                own.finish = null;
            }
        }
    }

    // Who is signed in: a placeholder while the first load runs, the
    // failure with a way to try again, or the account.
    Item {
        objectName: "account.identitySlot"
        implicitHeight: root.account === undefined && AccountHolder.loading ? 78 : identity.implicitHeight
        Skeleton {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 78
            visible: root.account === undefined && AccountHolder.loading
        }
        VCard {
            id: identity
            objectName: "account.identity"
            width: parent.width
            visible: !(root.account === undefined && AccountHolder.loading)
            semanticLabel: root.account !== undefined ? root.account.displayName : AccountTexts.accountNotRead
            action: function () {
                if (root.account !== undefined)
                    Router.push("/account/profile");
                else
                    AccountHolder.reload();
            }
            Item {
                width: parent.width
                implicitHeight: Math.max(46, identityTexts.implicitHeight)
                Rectangle {
                    id: initialDisc
                    visible: root.account !== undefined
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 46
                    height: 46
                    radius: 23
                    border.color: Qt.alpha(Theme.colors.accent, 0.30)
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.alpha(Theme.colors.accent, 0.24) }
                        GradientStop { position: 1; color: Qt.alpha(Theme.colors.accent, 0.06) }
                    }
                    Text {
                        objectName: "account.initial"
                        anchors.centerIn: parent
                        text: root.account !== undefined ? SignInFormat.initialOf(root.account.displayName) : ""
                        font.family: Theme.text.titleMedium.font.family
                        font.pixelSize: 19
                        font.weight: Font.Bold
                        color: Theme.colors.accentInk
                    }
                }
                VIcon {
                    id: failedIcon
                    visible: root.account === undefined
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    name: "person_off"
                    size: 24
                    color: Theme.colors.warning
                }
                Column {
                    id: identityTexts
                    anchors.left: root.account !== undefined ? initialDisc.right : failedIcon.right
                    anchors.leftMargin: Theme.spacing.gap12
                    anchors.right: trailing.left
                    anchors.rightMargin: Theme.spacing.gap8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacing.gap4
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: root.account !== undefined ? root.account.displayName : AccountTexts.accountNotRead
                        font: Theme.text.titleMedium.font
                        color: Theme.colors.ink
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: root.account !== undefined ? SignInFormat.displayMobile(root.account.phone)
                              : (AccountHolder.error !== undefined ? AccountHolder.error : "")
                        font: Theme.text.bodySmall.font
                        color: Theme.colors.inkSecondary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Item {
                    id: trailing
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    VChevron {
                        anchors.centerIn: parent
                        visible: root.account !== undefined
                    }
                    VIcon {
                        anchors.centerIn: parent
                        visible: root.account === undefined
                        name: "refresh"
                        size: 20
                        color: Theme.colors.inkSecondary
                    }
                }
            }
        }
    }

    VSection { title: AccountTexts.sectionConnection }
    Column {
        spacing: Theme.spacing.gap8
        AccountRow {
            width: parent.width
            icon: "devices"
            title: AccountTexts.rowDevices
            subtitle: AccountTexts.rowDevicesText
            route: "/account/devices"
        }
        AccountRow {
            width: parent.width
            icon: "wifi"
            title: AccountTexts.rowNetworks
            subtitle: AccountTexts.rowNetworksText
            route: "/account/addresses"
        }
        AccountRow {
            width: parent.width
            icon: "sports_esports"
            title: AccountTexts.rowConsoles
            subtitle: AccountTexts.rowConsolesText
            route: "/account/consoles"
        }
        AccountRow {
            width: parent.width
            icon: "receipt_long"
            title: AccountTexts.rowLogs
            subtitle: AccountTexts.rowLogsText
            route: "/account/logs"
        }
    }

    VSection { title: AccountTexts.sectionAccount }
    Column {
        spacing: Theme.spacing.gap8
        AccountRow {
            objectName: "account.notifications"
            width: parent.width
            icon: "notifications"
            title: NotificationsTexts.title
            badge: UnreadCount.badgeText
            route: "/account/notifications"
        }
        AccountRow {
            width: parent.width
            icon: "support_agent"
            title: AccountTexts.rowSupport
            subtitle: AccountTexts.rowSupportText
            route: "/account/tickets"
        }
        AccountRow {
            width: parent.width
            icon: "card_giftcard"
            title: AccountTexts.rowReferral
            subtitle: AccountTexts.rowReferralText
            route: "/account/referral"
        }
        AccountRow {
            objectName: "account.profile"
            width: parent.width
            icon: "person"
            title: AccountTexts.personalInfoTitle
            route: "/account/profile"
        }
        AccountRow {
            objectName: "account.settings"
            width: parent.width
            icon: "tune"
            title: AccountTexts.rowSettings
            subtitle: AccountTexts.rowSettingsText
            route: "/account/settings"
        }
    }

    Loader {
        active: root.socialSection !== null
        sourceComponent: root.socialSection
    }

    Item { implicitHeight: Theme.spacing.gap24 - Theme.spacing.gap12 }

    VCard {
        objectName: "account.signOut"
        semanticLabel: AccountTexts.signOut
        action: SignOutController.busy ? null : function () {
            confirm.ask();
        }
        Row {
            width: parent.width
            spacing: Theme.spacing.gap12
            Item {
                width: 20
                height: 20
                VIcon {
                    anchors.centerIn: parent
                    visible: !SignOutController.busy
                    name: "logout"
                    size: 20
                    color: Theme.colors.danger
                }
                VSpinner {
                    anchors.centerIn: parent
                    visible: SignOutController.busy
                    size: 18
                    color: Theme.colors.danger
                }
            }
            Text {
                text: AccountTexts.signOut
                font: Theme.text.titleSmall.font
                color: Theme.colors.danger
            }
        }
    }

    VConfirmDialog {
        id: confirm
        objectName: "account.signOutDialog"
        title: AccountTexts.signOut
        text: AccountTexts.signOutQuestion
        noLabel: AccountTexts.signOutStay
        yesLabel: AccountTexts.signOutLeave
        onAnswered: yes => {
            if (yes)
                SignOutController.signOut();
        }
    }
}
