import QtQuick
import QtTest
import Pelmora.Account
import Pelmora.Kit
import AccountRig

// The new-password step: the field shows the password rule's complaint and
// nothing is sent, or the password goes out exactly as typed.
Item {
    width: 420
    height: 760
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    ScreenCase {
        id: t
        name: "NewPassword"

        /// A known number that asked for a reset code and gave it.
        function reachNewPassword() {
            Rig.setPhoneRegistered(true);
            SignInController.submitPhone("09123456789");
            t.reach(SignInStep.Password);
            SignInController.startPasswordReset();
            t.reach(SignInStep.Code);
            SignInController.submitCode("123456");
            t.reach(SignInStep.NewPassword);
            Rig.clearCalls();
        }

        function test_ruleShownInTheField_data() {
            return [
                { tag: "eight letters", text: "abcdefgh",
                  complaint: "رمز عبور باید هم حرف و هم عدد داشته باشد." },
                { tag: "seven characters", text: "abc1234",
                  complaint: "رمز عبور باید دست\u200cکم ۸ نویسه باشد." },
                { tag: "seven Persian digits and a letter", text: "۱۲۳۴۵۶۷a", complaint: "" },
            ];
        }
        function test_ruleShownInTheField(data) {
            reachNewPassword();
            const field = t.named("signIn.newPassword");
            const below = field.children[field.children.length - 1];
            compare(below.text, "دست\u200cکم ۸ نویسه، شامل حرف و عدد");
            tryVerify(() => field.input.activeFocus);
            t.type(data.text);
            compare(field.text, data.text);
            t.press("signIn.savePassword");
            compare(field.errorText, data.complaint);
            if (data.complaint !== "") {
                compare(below.text, data.complaint);
                verify(below.visible);
                compare(Rig.calls(), []);
                compare(t.flow.step, SignInStep.NewPassword);
            } else {
                compare(Rig.calls(), ["resetPassword " + data.text + " flow-1"]);
                tryVerify(() => Session.signedIn);
            }
        }
    }
}
