pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The loaded wallet, top to bottom: the balance card, the freeze notice,
// the top-up and gift buttons, the movements header and the movements (or
// the empty view) with "موارد بیشتر" while the service holds more; the
// top-up flow and the gift dialog. Reads
// the controller's page itself, so it stays in place while data changes.
Column {
    id: root
    objectName: "wallet.content"

    /// Handed in by the asynchronous view; the page comes from the controller.
    required property var modelData
    /// The last page the controller gave (kept while the content is taken
    /// down).
    property var page: WalletController.page
    readonly property Connections updates: Connections {
        target: WalletController
        function onStateChanged() {
            if (WalletController.page !== undefined)
                root.page = WalletController.page;
        }
    }

    /// A top-up: the sheet and, once it started a payment, the tracker;
    /// the wallet is fetched again afterwards, whatever happened.
    readonly property TopupFlow funding: TopupFlow {
        objectName: "wallet.funding"
        host: root
        onFinished: WalletController.refresh()
    }

    readonly property GiftDialog gift: GiftDialog {
        objectName: "wallet.giftDialog"
        onEntered: code => WalletController.redeemCode(code)
    }

    spacing: Theme.spacing.gap12

    VCard {
        objectName: "wallet.balance"
        width: root.width
        highlighted: true
        Column {
            width: parent.width
            spacing: Theme.spacing.gap4
            Text {
                width: parent.width
                text: WalletTexts.balance
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                horizontalAlignment: Text.AlignLeft
            }
            Row {
                anchors.left: parent.left
                spacing: Theme.spacing.gap8
                Text {
                    objectName: "wallet.balanceText"
                    text: root.page.balanceText
                    font: Theme.text.displaySmall.font
                    color: Theme.colors.ink
                }
                Text {
                    anchors.baseline: parent.children[0].baseline
                    text: WalletTexts.toman
                    font: Theme.text.bodyLarge.font
                    color: Theme.colors.inkSecondary
                }
            }
        }
    }

    VCard {
        objectName: "wallet.frozen"
        width: root.width
        visible: root.page.frozen
        Row {
            width: parent.width
            spacing: Theme.spacing.gap12
            VIcon {
                name: "ac_unit"
                color: Theme.colors.warning
                size: 22
            }
            Text {
                width: parent.width - 22 - parent.spacing
                text: root.page.freezeText
                font: Theme.text.bodyMedium.font
                color: Theme.colors.warning
                wrapMode: Text.Wrap
                lineHeight: 1.4
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    Row {
        width: root.width
        spacing: Theme.spacing.gap12
        VButton {
            objectName: "wallet.topUp"
            expand: false
            width: root.page.giftCards ? (parent.width - parent.spacing) / 2 : parent.width
            icon: "add"
            label: WalletTexts.topUp
            enabled: !root.page.frozen
            action: () => root.funding.fund({})
        }
        VButton {
            objectName: "wallet.gift"
            expand: false
            visible: root.page.giftCards
            width: (parent.width - parent.spacing) / 2
            variant: VButtonVariant.Outlined
            icon: "redeem"
            label: WalletTexts.giftCard
            action: () => root.gift.ask()
        }
    }

    VSection {
        objectName: "wallet.movementsHeader"
        width: root.width
        title: WalletTexts.movements
    }

    EmptyView {
        objectName: "wallet.empty"
        width: root.width
        visible: root.page.movements.length === 0
        iconName: "receipt_long"
        title: WalletTexts.noMovementsTitle
        message: WalletTexts.noMovementsText
    }

    Repeater {
        objectName: "wallet.movements"
        model: root.page.movements
        delegate: MovementCard {
            required property var modelData
            width: root.width
            row: modelData
        }
    }

    VButton {
        objectName: "wallet.more"
        visible: root.page.hasMore
        variant: VButtonVariant.Text
        label: WalletTexts.more
        action: () => WalletController.more()
    }
}
