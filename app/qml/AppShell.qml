import QtQuick
import Pelmora.Account
import Pelmora.Billing
import Pelmora.Devices
import Pelmora.Home
import Pelmora.Identity
import Pelmora.Logs
import Pelmora.Navigation
import Pelmora.Referral
import Pelmora.Consoles
import Pelmora.Services
import Pelmora.Settings
import Pelmora.Social
import Pelmora.Notifications
import Pelmora.Tickets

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

    function screenFor(location: string): Component {
        const path = location.split("?")[0];
        if (/^\/subscription\/invoices\/[0-9]+$/.test(path))
            return invoice;
        if (/^\/account\/tickets\/[0-9]+$/.test(path))
            return ticket;
        switch (path) {
        case "/home": return homeTab;
        case "/services": return servicesTab;
        case "/services/filters": return filters;
        case "/subscription": return subscriptionTab;
        case "/subscription/wallet": return wallet;
        case "/subscription/checkout": return checkout;
        case "/subscription/invoices": return invoices;
        case "/account": return accountTab;
        case "/account/notifications": return notifications;
        case "/account/profile": return profile;
        case "/account/settings": return settings;
        case "/account/logs": return logs;
        case "/account/tickets": return tickets;
        case "/account/devices": return devices;
        case "/account/addresses": return networks;
        case "/account/consoles": return consoles;
        case "/account/referral": return referral;
        default: return notBuilt;
        }
    }

    // The properties a screen takes from its location: the plan and period
    // of a checkout (a period other than "yearly" is monthly), the id of an
    // invoice or of a ticket.
    function propertiesFor(location: string): var {
        const parts = location.split("?");
        const path = parts[0];
        const query = {};
        for (const pair of (parts.length > 1 ? parts[1] : "").split("&")) {
            const at = pair.indexOf("=");
            if (at > 0)
                query[decodeURIComponent(pair.slice(0, at))] = decodeURIComponent(pair.slice(at + 1));
        }
        if (path === "/subscription/checkout")
            return {
                planId: parseInt(query.plan) || 0,
                yearly: query.period === "yearly"
            };
        const invoiceMatch = /^\/subscription\/invoices\/([0-9]+)$/.exec(path);
        if (invoiceMatch)
            return { invoiceId: parseInt(invoiceMatch[1]) };
        const ticketMatch = /^\/account\/tickets\/([0-9]+)$/.exec(path);
        if (ticketMatch)
            return { ticketId: parseInt(ticketMatch[1]) };
        return {};
    }

    Item {
        id: branches
        anchors.fill: parent

        TabBranch {
            objectName: "appShell.branch0"
            tab: 0
            paths: Router.stacks[0]
            screenFor: root.screenFor
            propertiesFor: root.propertiesFor
        }
        TabBranch {
            objectName: "appShell.branch1"
            tab: 1
            paths: Router.stacks[1]
            screenFor: root.screenFor
            propertiesFor: root.propertiesFor
        }
        TabBranch {
            objectName: "appShell.branch2"
            tab: 2
            paths: Router.stacks[2]
            screenFor: root.screenFor
            propertiesFor: root.propertiesFor
        }
        TabBranch {
            objectName: "appShell.branch3"
            tab: 3
            paths: Router.stacks[3]
            screenFor: root.screenFor
            propertiesFor: root.propertiesFor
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
        id: wallet
        WalletScreen {}
    }
    Component {
        id: checkout
        CheckoutScreen {}
    }
    Component {
        id: invoices
        InvoicesScreen {}
    }
    Component {
        id: invoice
        InvoiceScreen {}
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
        id: networks
        NetworksScreen {}
    }
    Component {
        id: devices
        DevicesScreen {}
    }
    Component {
        id: tickets
        TicketsScreen {}
    }
    Component {
        id: ticket
        TicketScreen {}
    }
    Component {
        id: referral
        ReferralScreen {}
    }
    Component {
        id: consoles
        ConsolesScreen {}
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
