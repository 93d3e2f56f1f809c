import QtQuick
import QtTest
import Pelmora.Account
import Pelmora.Kit
import AccountRig

// A test case around a fresh sign-in screen (420 × 760, inside the
// right-to-left scene that holds this case), with the flow back at its
// first step, motion on, the kit's clock following real time and the
// authentication API answering every call at once. Helpers find the items
// of the step shown (a step still fading out is never looked into).
TestCase {
    id: testCase
    when: windowShown

    property Item screen: null
    readonly property var flow: SignInController.state

    Component {
        id: screenComponent
        SignInScreen {
            width: 420
            height: 760
        }
    }

    function init() {
        Rig.reset();
        Motion.overrideStillness(false);
        KitClock.thaw();
        screen = createTemporaryObject(screenComponent, testCase.parent);
        verify(screen !== null);
        tryVerify(() => settled() && named("signIn.mobile") !== null);
    }
    function cleanup() {
        Rig.reset();
        KitClock.thaw();
    }

    /// The slot (a Loader) of the step the flow stands on.
    function slot(): Item {
        const walk = item => {
            if (item.current === true && item.shownStep !== undefined)
                return item;
            const children = item.children ?? [];
            for (let i = 0; i < children.length; ++i) {
                const found = walk(children[i]);
                if (found)
                    return found;
            }
            return null;
        };
        return screen ? walk(screen) : null;
    }
    /// The loaded item of the step the flow stands on.
    function step(): Item {
        const shown = slot();
        return shown ? shown.item : null;
    }
    /// Whether the step shown is in its place: faded in, slid home, and the
    /// stage as tall as the step (while the height follows, the stage clips
    /// the step and what lies outside cannot be pressed).
    function settled(): bool {
        const shown = slot();
        return shown !== null && shown.item !== null && shown.opacity === 1 && shown.x === 0
            && shown.parent.height === shown.contentHeight;
    }
    /// The item named `name` in the step shown, or null.
    function named(name: string): Item {
        const shown = step();
        return shown ? findChild(shown, name) : null;
    }
    /// Waits until the flow stands on `wanted` and its step is loaded.
    function reach(wanted: int) {
        tryVerify(() => SignInController.state.step === wanted, 3000,
                  "the flow did not reach step " + wanted);
        tryVerify(() => step() !== null);
    }
    /// The error message shown under the input of the step shown; "" when none.
    function errorShown(): string {
        const walk = item => {
            if (item.toneIcon !== undefined && item.shown !== undefined)
                return item;
            const children = item.children ?? [];
            for (let i = 0; i < children.length; ++i) {
                const found = walk(children[i]);
                if (found)
                    return found;
            }
            return null;
        };
        const shown = step();
        const panel = shown ? walk(shown) : null;
        verify(panel !== null, "no inline message on this step");
        return panel.shown ? panel.message : "";
    }

    /// Types `text` into the focused input, character by character.
    function type(text: string) {
        Rig.type(screen, text);
    }
    /// Pastes `text` into the focused input through the clipboard.
    function paste(text: string) {
        Rig.setClipboard(text);
        keySequence(StandardKey.Paste);
    }
    /// Clicks the item named `name` in the step shown.
    function press(name: string) {
        tryVerify(settled, 2000, "the step does not settle");
        const item = named(name);
        verify(item !== null, "no " + name + " on this step");
        verify(item.visible && item.enabled, name + " cannot be pressed");
        mouseClick(item);
    }

    /// The calls the API received whose name is `call`.
    function callsTo(call: string): var {
        return Rig.calls().filter(c => c.split(" ")[0] === call);
    }

    /// The six boxes of the code field of the step shown.
    function boxes(): var {
        const found = [];
        for (let i = 0; i < 6; ++i) {
            const box = named("otpField.box" + i);
            verify(box !== null, "no box " + i);
            found.push(box);
        }
        return found;
    }
    /// The digits the boxes show, joined.
    function boxDigits(): string {
        return boxes().map(box => box.children[0].text).join("");
    }

    /// A new number on the code step (purpose register), through the
    /// controller, with the code field focused.
    function reachRegistrationCode() {
        SignInController.submitPhone("09123456789");
        reach(SignInStep.Code);
        compare(flow.purpose, OtpPurpose.Register);
        tryVerify(() => named("otpField.input") !== null && named("otpField.input").activeFocus);
        Rig.clearCalls();
    }
}
