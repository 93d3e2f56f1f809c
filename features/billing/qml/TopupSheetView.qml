pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The top-up sheet: the title and note, the amount in tomans, the minimum
// and (when crypto is offered) the rail selector with the crypto networks
// for the amount, the error, and the primary button. The sheet's state is
// a TopupSheetState from `Payments.topup`; when it starts a payment the
// sheet closes and `done(true)` follows; any other close gives
// `done(false)`.
VSheet {
    id: root
    objectName: "topupSheet"

    /// The sheet's state (Payments.topup).
    property TopupSheetState topup: null

    signal done(bool started)

    readonly property var settings: topup ? topup.settingsStatus : undefined
    readonly property var networks: topup ? topup.networks : undefined

    heightRatio: 0.9
    onClosed: root.done(root.startedPayment)

    /// The sheet closed because a payment started.
    property bool startedPayment: false

    readonly property Connections starts: Connections {
        target: root.topup
        function onStarted() {
            root.startedPayment = true;
            root.close();
        }
    }

    Column {
        padding: Theme.spacing.gap16
        topPadding: 0
        spacing: Theme.spacing.gap12

        Text {
            objectName: "topupSheet.title"
            width: parent.width - 2 * parent.padding
            text: root.topup ? root.topup.title : ""
            font: Theme.text.titleMedium.font
            color: Theme.colors.ink
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "topupSheet.note"
            width: parent.width - 2 * parent.padding
            visible: text !== ""
            text: root.topup ? root.topup.note : ""
            font: Theme.text.bodyMedium.font
            color: Theme.colors.inkSecondary
            wrapMode: Text.Wrap
            lineHeight: 1.4
            horizontalAlignment: Text.AlignLeft
        }
        VTextField {
            id: amountField
            objectName: "topupSheet.amount"
            width: parent.width - 2 * parent.padding
            label: WalletTexts.amount
            suffix: WalletTexts.toman
            leftToRight: true
            inputMethodHints: Qt.ImhDigitsOnly
            text: root.topup ? root.topup.amountText : ""
            onEdited: if (root.topup) root.topup.amountText = text
            onSubmitted: if (root.topup) root.topup.start()
        }
        VProgressLine {
            objectName: "topupSheet.settingsLoading"
            width: parent.width - 2 * parent.padding
            visible: root.settings !== undefined && !root.settings.loaded && !root.settings.failed
        }
        Text {
            objectName: "topupSheet.minimum"
            width: parent.width - 2 * parent.padding
            visible: text !== ""
            text: root.topup ? root.topup.minimumText : ""
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkMuted
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "topupSheet.settingsFailed"
            width: parent.width - 2 * parent.padding
            visible: root.settings !== undefined && !root.settings.loaded && root.settings.failed
            text: WalletTexts.limitsUnread
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkMuted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        VSegmented {
            objectName: "topupSheet.rails"
            width: parent.width - 2 * parent.padding
            visible: root.topup !== null && root.topup.railsShown
            selected: root.topup !== null && root.topup.crypto
            segments: [
                { value: false, label: WalletTexts.cardRail, icon: "credit_card" },
                { value: true, label: WalletTexts.cryptoRail, icon: "currency_bitcoin" }
            ]
            onActivated: value => root.topup.crypto = value
        }
        CryptoNetworksBlock {
            objectName: "topupSheet.networks"
            width: parent.width - 2 * parent.padding
            visible: root.topup !== null && root.topup.railsShown && root.topup.crypto
            block: root.networks
            chosen: root.topup ? root.topup.currency : ""
            onChoose: currency => root.topup.currency = currency
        }
        Text {
            objectName: "topupSheet.error"
            width: parent.width - 2 * parent.padding
            visible: text !== ""
            text: root.topup ? root.topup.error : ""
            font: Theme.text.bodyMedium.font
            color: Theme.colors.danger
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }

    footer: Item {
        implicitHeight: primary.implicitHeight + 2 * Theme.spacing.gap16
        VButton {
            id: primary
            objectName: "topupSheet.primary"
            x: Theme.spacing.gap16
            y: Theme.spacing.gap16
            width: parent.width - 2 * Theme.spacing.gap16
            expand: false
            label: root.topup ? root.topup.primaryLabel : ""
            busy: root.topup !== null && root.topup.busy
            action: () => root.topup.start()
        }
    }
}
