pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Consoles

// The loaded set-up, top to bottom: the address status card, the addresses
// card, the device chips, the steps of the chosen device, the live check
// (absent behind carrier-grade NAT) and the notes for every device. Reads
// the watch itself, so the content stays in place while a reload replaces
// the set-up.
Column {
    id: root
    objectName: "consoles.content"

    /// Handed in by the asynchronous view; the page comes from the watch.
    required property var modelData

    /// The last page the watch gave, kept for the moment the content is
    /// taken down.
    property var page: ConsoleWatch.page
    readonly property Connections updates: Connections {
        target: ConsoleWatch
        function onPageChanged() {
            const next = ConsoleWatch.page;
            if (next !== undefined)
                root.page = next;
        }
    }
    readonly property int network: ConsoleWatch.network
    readonly property bool behindCgnat: network === ConsoleNetwork.BehindCgnat

    spacing: Theme.spacing.gap12
    topPadding: Theme.spacing.gap12

    ConsoleStatusCard {
        objectName: "consoles.status"
        width: root.width
        network: root.network
        page: root.page
        unregisteredText: ConsoleWatch.unregisteredText
        onRegisterAsked: Router.push("/account/addresses")
    }

    ConsoleAddressesCard {
        objectName: "consoles.addresses"
        width: root.width
        page: root.page
    }

    // The section and its chips, without the column's gap between them.
    Column {
        width: root.width
        VSection {
            width: parent.width
            title: ConsolesTexts.deviceSection
        }
        ConsoleChips {
            objectName: "consoles.chips"
            width: parent.width
            chips: root.page.chips
            onChosen: id => ConsoleWatch.select(id)
        }
    }

    ConsoleStepsCard {
        objectName: "consoles.steps"
        width: root.width
        page: root.page
    }

    Column {
        objectName: "consoles.checkSection"
        width: root.width
        visible: !root.behindCgnat
        VSection {
            width: parent.width
            title: ConsolesTexts.checkSection
        }
        ConsoleCheckCard {
            objectName: "consoles.check"
            width: parent.width
            check: ConsoleWatch.check
            checking: ConsoleWatch.checking
            checkFailed: ConsoleWatch.checkFailed
            onCheckAsked: ConsoleWatch.checkNow()
            onActionAsked: route => Router.push(route)
        }
    }

    Column {
        objectName: "consoles.notesSection"
        width: root.width
        visible: root.page.generalNotes.length > 0
        VSection {
            width: parent.width
            title: ConsolesTexts.notesSection
        }
        ConsoleNotesCard {
            width: parent.width
            notes: root.page.generalNotes
        }
    }
}
