import QtQuick
import QtTest
import Pelmora.Account
import Pelmora.Kit
import AccountRig

// The phone step's number field: a number typed or pasted in Persian digits
// with spaces is shown in ASCII digits grouped 4-3-4 and sent once in the
// national form; a number that is no mobile number is refused on the
// screen and never sent.
Item {
    width: 420
    height: 760
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    ScreenCase {
        id: t
        name: "MobileField"

        function test_numberShownGroupedAndSentOnce_data() {
            return [
                { tag: "typed, Proceed", enter: text => t.type(text), submit: () => t.press("signIn.proceed") },
                { tag: "pasted, Proceed", enter: text => t.paste(text), submit: () => t.press("signIn.proceed") },
                { tag: "typed, Enter", enter: text => t.type(text), submit: () => keyClick(Qt.Key_Return) },
            ];
        }
        function test_numberShownGroupedAndSentOnce(data) {
            const mobile = t.named("signIn.mobile");
            tryVerify(() => t.named("mobileField.input").activeFocus);
            data.enter("۰۹۱۲ ۳۴۵ ۶۷۸۹");
            compare(mobile.text, "0912 345 6789");
            data.submit();
            compare(Rig.calls(), ["identify 09123456789"]);
            t.reach(SignInStep.Code);
            compare(t.flow.phone, "09123456789");
            compare(Rig.calls(), ["identify 09123456789"]);
        }

        function test_shortNumberRefusedOnTheScreen() {
            const mobile = t.named("signIn.mobile");
            tryVerify(() => t.named("mobileField.input").activeFocus);
            t.type("1234");
            compare(mobile.text, "1234");
            t.press("signIn.proceed");
            compare(t.errorShown(), "شمارهٔ موبایل معتبر نیست. مثل ۰۹۱۲۳۴۵۶۷۸۹ وارد کنید.");
            compare(Rig.calls(), []);
            compare(t.flow.step, SignInStep.Phone);
            // The next edit takes the complaint away.
            t.named("mobileField.input").forceActiveFocus();
            t.type("5");
            compare(mobile.text, "1234 5");
            compare(t.errorShown(), "");
            compare(Rig.calls(), []);
        }
    }
}
