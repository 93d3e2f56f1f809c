import QtQuick
import QtTest
import Pelmora.Account
import Pelmora.Kit
import Pelmora.Tokens
import AccountRig

// The six-box code field on the code step: what a paste leaves in the
// boxes and sends, and what each way a code can fail does to the boxes.
Item {
    width: 420
    height: 760
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    ScreenCase {
        id: t
        name: "CodeField"

        function bordersAre(colour: color): bool {
            return t.boxes().every(box => Qt.colorEqual(box.border.color, colour));
        }
        function offset(): real {
            return t.named("otpField.row").anchors.horizontalCenterOffset;
        }

        function test_pasteFillsTheBoxesAndSubmitsOnce_data() {
            return [
                { tag: "Persian digits", text: "۱۲۳۴۵۶" },
                { tag: "spaces around and between", text: "  ۱۲۳ ۴۵۶ \n" },
                { tag: "inside a message", text: "کد شما: ۱۲۳-۴۵۶." },
                { tag: "Arabic-Indic digits", text: "١٢٣٤٥٦" },
                { tag: "more than six digits", text: "۱۲۳۴۵۶۷۸" },
            ];
        }
        function test_pasteFillsTheBoxesAndSubmitsOnce(data) {
            t.reachRegistrationCode();
            Rig.hold = true;
            t.paste(data.text);
            // Held: the step stays while the code is checked.
            verify(t.flow.busy);
            compare(t.boxDigits(), "۱۲۳۴۵۶");
            compare(t.callsTo("verifyRegistration"), ["verifyRegistration 123456 09123456789"]);
            Rig.release();
            t.reach(SignInStep.Profile);
            compare(t.callsTo("verifyRegistration").length, 1);
        }

        // Only a code the service refused is wiped; a failure to reach the
        // service leaves the code for another try.
        function test_failureOnTheCode_data() {
            return [
                { tag: "refused", fail: () => Rig.refuseNext(400, "کد واردشده درست نیست."),
                  message: "کد واردشده درست نیست.", rejected: true },
                { tag: "no connection", fail: () => Rig.loseConnectionNext(),
                  message: Rig.offlineText, rejected: false },
            ];
        }
        function test_failureOnTheCode(data) {
            t.reachRegistrationCode();
            data.fail();
            t.type("123456");
            compare(t.callsTo("verifyRegistration").length, 1);
            compare(t.flow.step, SignInStep.Code);
            compare(t.flow.codeRejected, data.rejected);
            compare(t.errorShown(), data.message);
            if (data.rejected) {
                tryVerify(() => t.boxDigits() === "", 1000);
                tryVerify(() => bordersAre(Theme.colors.danger), 1000);
            } else {
                // Several frames later the code is still there, not in error.
                waitForRendering(t.screen);
                wait(200);
                compare(t.boxDigits(), "۱۲۳۴۵۶");
                verify(!bordersAre(Theme.colors.danger));
                compare(offset(), 0);
            }
            compare(t.errorShown(), data.message);
        }

        function test_refusedCodeShakesClearsAndWaitsForADigit_data() {
            return [
                { tag: "moving", still: false },
                { tag: "reduced motion", still: true },
            ];
        }
        function test_refusedCodeShakesClearsAndWaitsForADigit(data) {
            Motion.overrideStillness(data.still);
            t.reachRegistrationCode();
            Rig.refuseNext(400, "کد واردشده درست نیست.");
            Rig.hold = true;
            t.type("123456");
            verify(t.flow.busy);

            // Watched from the moment the refusal arrives (after the screen's
            // own handlers have run): what the boxes hold then, the frames
            // drawn until they are cleared, and every offset of the row.
            const row = t.named("otpField.row");
            const input = t.named("otpField.input");
            const window = t.screen.Window.window;
            let started = -1;
            let atRefusal = null;
            let frames = 0;
            let clearedAfter = -1;
            let largest = 0;
            const refused = () => {
                if (atRefusal !== null || !SignInController.state.codeRejected)
                    return;
                started = Date.now();
                atRefusal = {
                    digits: t.boxDigits(),
                    red: t.boxes().every(box => Qt.colorEqual(box.children[0].color, Theme.colors.danger)),
                };
            };
            const drawn = () => {
                if (started >= 0)
                    ++frames;
            };
            const edited = () => {
                if (started >= 0 && clearedAfter < 0 && input.text === "")
                    clearedAfter = frames;
            };
            const moved = () => {
                largest = Math.max(largest, Math.abs(row.anchors.horizontalCenterOffset));
            };
            SignInController.stateChanged.connect(refused);
            window.frameSwapped.connect(drawn);
            input.textChanged.connect(edited);
            row.anchors.horizontalCenterOffsetChanged.connect(moved);
            Rig.release();
            tryVerify(() => atRefusal !== null, 1000, "the code was not refused");
            tryVerify(() => Date.now() - started >= 400 && row.anchors.horizontalCenterOffset === 0, 3000,
                      "the row did not come to rest");
            SignInController.stateChanged.disconnect(refused);
            window.frameSwapped.disconnect(drawn);
            input.textChanged.disconnect(edited);
            row.anchors.horizontalCenterOffsetChanged.disconnect(moved);

            // Refused: the red digits are drawn once, and the next frame
            // clears the boxes and gives the focus back.
            compare(atRefusal.digits, "۱۲۳۴۵۶");
            verify(atRefusal.red);
            verify(clearedAfter >= 1 && clearedAfter <= 2, "cleared after " + clearedAfter + " frames");
            compare(t.boxDigits(), "");
            verify(input.activeFocus);
            tryVerify(() => bordersAre(Theme.colors.danger), 1000);
            // With motion the row sways, then rests; without, it never moves.
            if (data.still)
                compare(largest, 0);
            else
                verify(largest > 1, "the row did not shake");

            // The error stays, however long the user waits, until a digit.
            wait(100);
            compare(t.errorShown(), "کد واردشده درست نیست.");
            verify(bordersAre(Theme.colors.danger));
            t.type("7");
            compare(t.errorShown(), "");
            verify(!t.flow.codeRejected);
            compare(t.boxDigits(), "۷");
            tryVerify(() => !bordersAre(Theme.colors.danger), 1000);
            compare(t.callsTo("verifyRegistration").length, 1);
        }
    }
}
