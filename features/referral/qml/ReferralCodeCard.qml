import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Referral

// The code card, highlighted: "کد معرف شما" in secondary ink; the code
// centred, large, extra-bold with letter spacing 3 in accent ink,
// selectable and laid out left to right whatever the page's direction;
// then two equal buttons side by side: the outlined "کپی کد" and the filled
// "کپی متن دعوت". Each copy puts its text on the clipboard (through the
// controller) and says so in the done snack.
VCard {
    id: root

    /// The code as the service sent it.
    property string code: ""

    highlighted: true

    Column {
        width: parent.width
        spacing: Theme.spacing.gap12

        Text {
            objectName: "referral.codeLabel"
            width: parent.width
            text: ReferralTexts.codeLabel
            font: Theme.text.bodyMedium.font
            color: Theme.colors.inkSecondary
            horizontalAlignment: Text.AlignHCenter
        }

        TextEdit {
            objectName: "referral.code"
            width: parent.width
            text: root.code
            readOnly: true
            selectByMouse: true
            persistentSelection: false
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAnywhere
            horizontalAlignment: TextEdit.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.displayMedium.pixelSize
            font.weight: Font.ExtraBold
            font.letterSpacing: 3
            color: Theme.colors.accentInk
            selectionColor: Theme.colors.accent
            selectedTextColor: Theme.colors.onAccent
            Accessible.role: Accessible.StaticText
            Accessible.name: root.code
        }

        Row {
            width: parent.width
            spacing: Theme.spacing.gap12

            VButton {
                objectName: "referral.copyCode"
                expand: false
                width: (parent.width - parent.spacing) / 2
                variant: VButtonVariant.Outlined
                icon: "content_copy"
                label: ReferralTexts.copyCode
                action: () => {
                    ReferralController.copyCode();
                    Snacks.showDone(ReferralTexts.copied);
                }
            }
            VButton {
                objectName: "referral.copyInvitation"
                expand: false
                width: (parent.width - parent.spacing) / 2
                variant: VButtonVariant.Filled
                icon: "share"
                label: ReferralTexts.copyInvitation
                action: () => {
                    ReferralController.copyInvitation();
                    Snacks.showDone(ReferralTexts.copied);
                }
            }
        }
    }
}
