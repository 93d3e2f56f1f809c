import QtQuick
import Pelmora.Account
import Pelmora.Billing
import Pelmora.Home
import Pelmora.Logs
import Pelmora.Navigation
import Pelmora.Services
import Pelmora.Settings
import Pelmora.Social
import Pelmora.Notifications

// The signed-in shell: four tabs, each with its own stack of screens kept
// while another tab is shown, and the floating bar over them. The current
// tab is opaque; the others are transparent, ignore input and, once faded
// out, leave the stage. A change of tab cross-fades over 200 ms.
Item {
    id: root
    objectName: "appShell"

    // The shell is the unread count's first watcher: it starts the count
    // (and its polling) for the rest of the run.
    Component.onCompleted: UnreadCount.start()

    function screenFor(path: string): Component {
        switch (path) {
        case "/home": return homeTab;
        case "/services": return servicesTab;
        case "/services/filters": return filters;
        case "/subscription": return subscriptionTab;
        case "/account": return accountTab;
        case "/account/notifications": return notifications;
        case "/account/profile": return profile;
        case "/account/settings": return settings;
        case "/account/logs": return logs;
        default: return notBuilt;
        }
    }

    Item {
        id: branches
        anchors.fill: parent

        TabBranch {
            objectName: "appShell.branch0"
            tab: 0
            paths: Router.stacks[0]
            screenFor: root.screenFor
        }
        TabBranch {
            objectName: "appShell.branch1"
            tab: 1
            paths: Router.stacks[1]
            screenFor: root.screenFor
        }
        TabBranch {
            objectName: "appShell.branch2"
            tab: 2
            paths: Router.stacks[2]
            screenFor: root.screenFor
        }
        TabBranch {
            objectName: "appShell.branch3"
            tab: 3
            paths: Router.stacks[3]
            screenFor: root.screenFor
        }
    }

    GlassNavBar {
        objectName: "appShell.navBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 12
        backdrop: branches
        current: Router.tab
        items: [
            { label: NavigationTexts.home, icon: "shield", badge: "" },
            { label: NavigationTexts.services, icon: "apps", badge: "" },
            { label: NavigationTexts.subscription, icon: "card_membership", badge: "" },
            { label: NavigationTexts.account, icon: "person", badge: UnreadCount.badgeText }
        ]
        onSelected: index => Router.selectTab(index)
    }

    Component {
        id: homeTab
        HomeScreen {
            inviteCard: Component {
                CommunityInviteCard {}
            }
        }
    }
    Component {
        id: servicesTab
        ServicesScreen {}
    }
    Component {
        id: filters
        FiltersScreen {}
    }
    Component {
        id: logs
        LogsScreen {}
    }
    Component {
        id: subscriptionTab
        SubscriptionScreen {}
    }
    Component {
        id: accountTab
        AccountTab {
            socialSection: Component {
                SocialSection {}
            }
            reloadSocial: function () {
                SocialLinksController.refresh();
            }
        }
    }
    Component {
        id: notifications
        NotificationsScreen {}
    }
    Component {
        id: profile
        ProfileScreen {}
    }
    Component {
        id: settings
        SettingsScreen {}
    }
    Component {
        id: notBuilt
        TabPlaceholder {}
    }
}
