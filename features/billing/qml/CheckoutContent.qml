pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The quote, top to bottom: the breakdown card; the carry-over card when
// days are left on the current subscription; the discount field with its
// "اعمال" button (busy while a code is applied), the service's word on the
// code under it; the wallet line; the pay button, busy while a purchase
// runs; and the footnote. Reads the controller's page itself and keeps the
// last one, so the content stays in place while a quote reloads.
Column {
    id: root

    /// Handed in by the asynchronous view; the page comes from the controller.
    required property var modelData
    property CheckoutController controller
    /// The discount field's text, held by the screen.
    property string codeText: ""
    /// A purchase runs: the pay button is busy.
    property bool paying: false

    property var page: root.controller ? root.controller.page : undefined

    signal codeEdited(string text)
    signal applyRequested()
    signal payRequested()

    function follow() {
        const next = root.controller ? root.controller.page : undefined;
        if (next !== undefined)
            root.page = next;
    }
    readonly property Connections updates: Connections {
        target: root.controller
        function onStateChanged() {
            root.follow();
        }
    }

    spacing: Theme.spacing.gap12

    CheckoutBreakdownCard {
        id: breakdown
        objectName: "checkout.breakdown"
        width: root.width
        page: root.page
    }

    VCard {
        objectName: "checkout.carryOver"
        width: root.width
        visible: root.page.showsCarryOver
        StatusLine {
            objectName: "checkout.carryOverLine"
            width: parent.width
            icon: root.page.carryOverIcon
            text: root.page.carryOverText
            color: breakdown.colorOf(root.page.carryOverTone)
        }
    }

    Item {
        width: root.width
        implicitHeight: Math.max(field.implicitHeight, apply.y + apply.height)
        height: implicitHeight

        VTextField {
            id: field
            objectName: "checkout.code"
            anchors.left: parent.left
            anchors.right: apply.left
            anchors.rightMargin: Theme.spacing.gap8
            leftToRight: true
            label: CheckoutTexts.codeLabel
            text: root.codeText
            errorText: root.page.codeError
            supportingText: root.page.codeNote
            supportingColor: Theme.colors.good
            onEdited: root.codeEdited(field.text)
            onSubmitted: root.applyRequested()
        }
        VButton {
            id: apply
            objectName: "checkout.apply"
            // Level with the field's editor, below its label. Mapped, so it
            // holds whatever the field nests the editor in; read again
            // whenever the field is laid out anew (its height changes).
            readonly property real editorCentre: field.height >= 0
                ? field.editor.mapToItem(field, 0, field.editor.height / 2).y : 0
            anchors.right: parent.right
            y: field.y + editorCentre - height / 2
            expand: false
            variant: VButtonVariant.Outlined
            label: CheckoutTexts.apply
            busy: root.controller !== null && root.controller.applying
            action: () => root.applyRequested()
        }
    }

    StatusLine {
        objectName: "checkout.wallet"
        width: root.width
        icon: root.page.walletIcon
        text: root.page.walletText
        color: breakdown.colorOf(root.page.walletTextTone)
        iconColor: breakdown.colorOf(root.page.walletIconTone)
    }

    VButton {
        objectName: "checkout.pay"
        width: root.width
        label: root.page.payLabel
        icon: root.page.payIcon
        busy: root.paying
        action: () => root.payRequested()
    }

    Text {
        objectName: "checkout.footnote"
        width: root.width
        text: CheckoutTexts.footnote
        font: Theme.text.bodySmall.font
        lineHeight: Theme.text.bodySmall.lineHeight
        color: Theme.colors.inkMuted
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
