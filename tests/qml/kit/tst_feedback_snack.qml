import QtQuick
import QtTest
import Pelmora.Kit

// VSnack: one message at a time, a new one replaces the old at once; a
// failure stays 6 s, any other message 3 s, on a frozen KitClock. Screens
// reach it through Snacks.
Item {
    id: scene
    width: 480
    height: 640

    VSnack {
        id: snack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
    AsyncValue { id: failed }

    TestCase {
        name: "VSnack"
        when: windowShown

        function initTestCase() { KitClock.freeze(); }
        function cleanupTestCase() { KitClock.thaw(); }
        function cleanup() { snack.hide(); }

        function test_secondReplacesFirstAtOnce() {
            snack.showDone("ذخیره شد");
            snack.showProblem("ذخیره نشد");
            compare(snack.showing, true);
            compare(snack.text, "ذخیره نشد");
            compare(snack.tone, VSnackTone.Failure);
            // The replacement runs on its own clock: 6 s from now, not 3
            // from the first.
            KitClock.advance(3000);
            compare(snack.showing, true);
        }

        function test_staysForItsTone_data() {
            return [
                { tag: "done", show: () => Snacks.showDone("انجام شد"), tone: VSnackTone.Success, ms: 3000 },
                { tag: "note", show: () => Snacks.showNote("توجه"), tone: VSnackTone.Neutral, ms: 3000 },
                { tag: "problem", show: () => Snacks.showProblem("نشد"), tone: VSnackTone.Failure, ms: 6000 },
                { tag: "failure", show: () => Snacks.showFailure(failed.error), tone: VSnackTone.Failure, ms: 6000 },
            ];
        }
        function test_staysForItsTone(data) {
            failed.fail("سرور پاسخ نداد");
            data.show();
            compare(snack.tone, data.tone);
            KitClock.advance(data.ms - 1);
            compare(snack.showing, true);
            KitClock.advance(1);
            compare(snack.showing, false);
        }

        function test_failureShowsTheServiceMessageElseTheGeneralText() {
            failed.fail("سرور پاسخ نداد");
            Snacks.showFailure(failed.error);
            compare(snack.text, "سرور پاسخ نداد");
            failed.fail(undefined);
            Snacks.showFailure(failed.error);
            compare(snack.text, FeedbackTexts.somethingWentWrong);
            Snacks.showFailure(new Error("x"));
            compare(snack.text, FeedbackTexts.somethingWentWrong);
        }
    }
}
