import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Tickets

// Shown when this account may not open tickets: a premium badge in the
// brand green, the title, the service's reason (or ours), a note that open
// conversations stay open when there are any, and "مشاهدهٔ پلن‌ها", which
// opens the subscription tab.
VCard {
    id: root

    /// The TicketList shown.
    property var page

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8

        VIcon {
            name: "workspace_premium"
            size: 32
            color: Theme.colors.accent
        }
        Text {
            width: parent.width
            text: TicketsTexts.needsPlanTitle
            font: Theme.text.titleMedium.font
            color: Theme.colors.ink
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "needsPlan.message"
            width: parent.width
            text: root.page.needsPlanMessage
            font: Theme.text.bodyMedium.font
            color: Theme.colors.inkMuted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
        }
        Text {
            objectName: "needsPlan.openThreads"
            visible: root.page.showsOpenThreadsNote
            width: parent.width
            text: TicketsTexts.openThreadsNote
            font: Theme.text.bodyMedium.font
            color: Theme.colors.inkMuted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Item {
            width: 1
            height: Theme.spacing.gap4
        }
        VButton {
            objectName: "needsPlan.plans"
            label: TicketsTexts.seePlans
            action: () => Router.go("/subscription")
        }
    }
}
