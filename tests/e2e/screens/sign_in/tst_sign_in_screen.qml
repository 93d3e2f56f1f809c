import QtQuick
import QtTest
import Pelmora.Account
import Pelmora.Kit
import SignInRig

// A person at the sign-in screen, with the stand-in as the service: a new
// number signs up with the code it was sent and a profile; a known number
// signs in with its password or with a code. Each ends signed in, with the
// account's current tokens in the keyring and the account shown.
Item {
    id: scene
    width: 420
    height: 760
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        SignInScreen {
            width: 420
            height: 760
        }
    }

    TestCase {
        id: t
        name: "SignInScreenEndToEnd"
        when: windowShown

        property Item screen: null

        function initTestCase() {
            compare(Rig.problem, "");
        }
        function init() {
            verify(Rig.reset(), "the stand-in could not be reset");
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => settled() && named("mobileField.input").activeFocus);
        }
        function cleanup() {
            compare(Rig.unexpected(), "");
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
            return walk(screen);
        }
        /// The loaded item of the step the flow stands on.
        function step(): Item {
            const shown = slot();
            return shown ? shown.item : null;
        }
        /// Whether the step shown is in its place, the stage as tall as it
        /// (until then the stage clips it), as a person would wait for.
        function settled(): bool {
            const shown = slot();
            return shown !== null && shown.item !== null && shown.opacity === 1 && shown.x === 0
                && shown.parent.height === shown.contentHeight;
        }
        function named(name: string): Item {
            const shown = step();
            return shown ? findChild(shown, name) : null;
        }
        /// Waits (over the network) until the flow stands on `wanted`.
        function reach(wanted: int) {
            for (let waited = 0; waited < 15000 && SignInController.state.step !== wanted; waited += 50)
                wait(50);
            verify(SignInController.state.step === wanted,
                   "the flow stands on step " + SignInController.state.step + ", not " + wanted
                   + "; error: " + SignInController.state.error);
            tryVerify(settled, 2000, "the step does not settle");
        }
        function type(text: string) {
            Rig.type(screen, text);
        }
        function press(name: string) {
            tryVerify(settled, 2000, "the step does not settle");
            const item = named(name);
            verify(item !== null, "no " + name + " on this step");
            tryVerify(() => item.enabled, 5000, name + " stays disabled");
            mouseClick(item);
        }
        /// Focuses the input of the field named `name` and types `text` there.
        function fill(name: string, text: string) {
            const field = named(name);
            verify(field !== null, "no " + name + " on this step");
            mouseClick(field.input);
            tryVerify(() => field.input.activeFocus);
            type(text);
            compare(field.text, text);
        }
        /// The code the stand-in sent to `phone` for `purpose`, once it is there.
        function codeSent(phone: string, purpose: string): string {
            tryVerify(() => Rig.codeSent(phone, purpose) !== "", 5000, "no " + purpose + " code was sent");
            const code = Rig.codeSent(phone, purpose);
            verify(/^[0-9]{6}$/.test(code), "not a code: " + code);
            return code;
        }
        function enterNumber(phone: string) {
            type(phone);
            compare(named("signIn.mobile").text,
                    phone.slice(0, 4) + " " + phone.slice(4, 7) + " " + phone.slice(7));
            press("signIn.proceed");
        }
        /// Signed in as the newest account of `phone`, shown as `name`, its
        /// current tokens in the keyring, the flow back at its start.
        function signedInAs(phone: string, name: string) {
            for (let waited = 0; waited < 15000 && !Session.signedIn; waited += 50)
                wait(50);
            verify(Session.signedIn, "not signed in; error: " + SignInController.state.error);
            compare(AccountHolder.account.phone, phone);
            compare(AccountHolder.account.displayName, name);
            compare(Rig.keyringProblem(phone), "");
            compare(SignInController.state.step, SignInStep.Phone);
            compare(SignInController.state.phone, "");
        }

        function test_newNumberSignsUp() {
            const phone = "09121234567";
            enterNumber(phone);
            reach(SignInStep.Code);
            compare(SignInController.state.purpose, OtpPurpose.Register);
            tryVerify(() => named("otpField.input").activeFocus);
            type(codeSent(phone, "register"));
            reach(SignInStep.Profile);

            // Enter moves from one name to the next, as a person would go.
            tryVerify(() => named("signIn.firstName").input.activeFocus);
            type("سارا");
            keyClick(Qt.Key_Return);
            tryVerify(() => named("signIn.lastName").input.activeFocus);
            type("کاظمی");
            fill("signIn.profilePassword", "abc12345");
            compare(Rig.accountsOf(phone), 0);
            press("signIn.createAccount");

            signedInAs(phone, "سارا کاظمی");
            compare(Rig.accountsOf(phone), 1);
        }

        function test_knownNumberSignsIn_data() {
            return [
                { tag: "password", phone: "09127654321", signIn: phone => {
                    fill("signIn.password", "pelmora123");
                    press("signIn.signIn");
                } },
                { tag: "one-time code", phone: "09127654322", signIn: phone => {
                    press("signIn.useCode");
                    reach(SignInStep.Code);
                    compare(SignInController.state.purpose, OtpPurpose.Login);
                    tryVerify(() => named("otpField.input").activeFocus);
                    type(codeSent(phone, "login"));
                } },
            ];
        }
        function test_knownNumberSignsIn(data) {
            verify(Rig.createAccount(data.phone, "pelmora123", "رضا", "محمدی"));
            enterNumber(data.phone);
            reach(SignInStep.Password);
            data.signIn(data.phone);
            signedInAs(data.phone, "رضا محمدی");
            compare(Rig.accountsOf(data.phone), 1);
        }
    }
}
