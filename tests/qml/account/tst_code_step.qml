import QtQuick
import QtTest
import Pelmora.Account
import Pelmora.Kit
import AccountRig

// The code step around the field: the countdown to another code and the
// resend button it turns into, and the way back to the phone step.
Item {
    width: 420
    height: 760
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    ScreenCase {
        id: t
        name: "CodeStep"

        function countdownShows(seconds: string) {
            const countdown = t.named("signIn.countdown");
            verify(countdown.visible, "no countdown");
            compare(countdown.text, "ارسال دوباره تا " + seconds + " ثانیهٔ دیگر");
            verify(!t.named("signIn.resend").visible);
        }

        function test_countdownTurnsIntoResendWhichStartsAgain() {
            KitClock.freeze();
            Rig.setResendAfter(3);
            t.reachRegistrationCode();
            countdownShows("۳");
            for (const next of ["۲", "۱"]) {
                KitClock.advance(999);
                verify(t.named("signIn.countdown").text.indexOf(next) < 0);
                KitClock.advance(1);
                countdownShows(next);
            }
            KitClock.advance(1000);
            verify(!t.named("signIn.countdown").visible);
            verify(t.named("signIn.resend").visible);
            // Nothing counts below zero.
            KitClock.advance(5000);
            verify(t.named("signIn.resend").visible);

            t.type("12");
            compare(t.boxDigits(), "۱۲");
            Rig.setResendAfter(5);
            t.press("signIn.resend");
            compare(Rig.calls(), ["identify 09123456789"]);
            compare(t.flow.step, SignInStep.Code);
            compare(t.flow.purpose, OtpPurpose.Register);
            compare(t.boxDigits(), "");
            verify(t.named("otpField.input").activeFocus);
            countdownShows("۵");
            KitClock.advance(1000);
            countdownShows("۴");
        }

        // Back from the code step empties the number, also when the phone
        // step has not finished fading out yet.
        function test_backReturnsToAnEmptyNumber_data() {
            return [
                { tag: "Escape, at once", key: Qt.Key_Escape, modifiers: Qt.NoModifier, settle: false },
                { tag: "Escape, settled", key: Qt.Key_Escape, modifiers: Qt.NoModifier, settle: true },
                { tag: "Alt+Left, settled", key: Qt.Key_Left, modifiers: Qt.AltModifier, settle: true },
            ];
        }
        function test_backReturnsToAnEmptyNumber(data) {
            tryVerify(() => t.named("mobileField.input").activeFocus);
            t.type("09123456789");
            t.press("signIn.proceed");
            t.reach(SignInStep.Code);
            tryVerify(() => t.named("otpField.input") !== null && t.named("otpField.input").activeFocus);
            if (data.settle)
                tryVerify(() => findChild(t.screen, "signIn.mobile") === null, 2000);
            keyClick(data.key, data.modifiers);
            t.reach(SignInStep.Phone);
            compare(t.flow.phone, "");
            tryVerify(() => t.named("signIn.mobile") !== null);
            compare(t.named("signIn.mobile").text, "");
            compare(Rig.calls(), ["identify 09123456789"]);
        }
    }
}
