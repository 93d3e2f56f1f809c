import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles
import ConsolesRig

// The consoles screen over the program's set-up controller and watch:
// behind carrier-grade NAT no check is sent and the check section is
// absent; a device with one DNS field shows one address and the sentence
// with its name; each step is laid out in its own direction; copying; the
// unregistered card's way to register; a failed check before and after a
// result; a verdict of `unregistered` hides the card; "بررسی دوباره" while
// a check runs sends nothing more.
Item {
    id: scene
    width: 420
    height: 1600
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        ConsolesScreen {
            width: scene.width
            height: scene.height
        }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    TestCase {
        id: t
        name: "ConsolesScreen"
        when: windowShown

        property Item screen: null

        readonly property var setup: ({
            primary_dns: "198.51.100.53",
            secondary_dns: "198.51.100.54",
            devices: [
                { id: "ps5", name: "PlayStation 5",
                  steps: ["به Settings و بعد Network بروید", "Set Up Internet Connection"] },
                { id: "tv", name: "Samsung TV", steps: ["Settings > General > Network"],
                  accepts_secondary: false, note: "بعد از ذخیره، تلویزیون را یک بار خاموش کنید." }
            ],
            general_notes: ["آدرس‌ها را دستی وارد کنید."],
            cgnat: { title: "این اینترنت پشت CGNAT است", message: "با اپراتور تماس بگیرید." }
        })
        readonly property var registered: ({ current_ip: "198.51.100.24", current_ip_registered: true })
        readonly property var serving: ({
            state: "serving", title: "کنسول شما از پلمورا جواب می‌گیرد", message: "همه چیز درست است.",
            action: "none", window_seconds: 600, queries: 12, served: 12, last_seen_seconds: 4,
            watching: ["198.51.100.24"],
            evidence: [{ domain: "psn.playstation.net", group_label: "کنسول",
                         response_label: "پاسخ از پلمورا", console: true, age_seconds: 4 }]
        })

        /// Opens the screen; the first `failing` checks fail.
        function open(status, check, failing) {
            Fake.reset(t.setup, status, check === undefined ? t.serving : check);
            if (failing !== undefined)
                Fake.failChecks(failing);
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => named("consoles.view").showsData, 3000, "the set-up is not shown");
            tryVerify(() => named("consoles.status").known, 3000, "the status did not come");
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        function shown(name) {
            const item = named(name);
            return item.visible && item.width > 0;
        }

        function init() {
            snacks.clear();
        }

        function test_behindCarrierGradeNatNoCheckIsSent() {
            open({ current_ip: "100.64.1.2", current_ip_blocked: true,
                   current_ip_block_reason: "cgnat" });
            compare(named("consoles.status.title").text, "این اینترنت پشت CGNAT است");
            compare(named("consoles.status.title").color, Theme.colors.warning);
            verify(!named("consoles.checkSection").visible);
            screen.refresh();
            wait(100);
            compare(Fake.checkCalls, 0);
        }

        function test_theRegisteredNetworkAndAVerdict() {
            open(t.registered);
            compare(named("consoles.status.title").text, "آدرس این خانه ثبت شده است");
            verify(!named("consoles.status.register").visible);
            tryVerify(() => shown("consoles.check.card"));
            compare(named("consoles.check.title").text, "کنسول شما از پلمورا جواب می‌گیرد");
            verify(named("consoles.check.card").highlighted);
            verify(!named("consoles.check.action").visible);
            compare(named("consoles.check.icon").color, Theme.colors.good);
            compare(Fake.checkCalls, 1);
        }

        function test_anUnregisteredNetworkOffersRegistering() {
            open({ current_ip: "198.51.100.24", current_ip_warning: "این آدرس هنوز ثبت نشده." });
            compare(named("consoles.status.title").text, "آدرس این خانه هنوز ثبت نشده");
            compare(named("consoles.status.text").text, "این آدرس هنوز ثبت نشده.");
            mouseClick(named("consoles.status.register"));
            compare(Fake.location, "/account/addresses");
        }

        function test_aDeviceWithOneField() {
            open(t.registered);
            verify(shown("consoles.secondary"));
            verify(!named("consoles.oneField").visible);
            mouseClick(named("consoles.chip.tv"));
            tryVerify(() => !named("consoles.secondary").visible);
            compare(named("consoles.oneField").text,
                    "\u200FSamsung TV فقط یک خانهٔ DNS دارد، پس آدرس دوم جایی برای وارد شدن ندارد.");
            verify(named("consoles.primary").visible);
            compare(named("consoles.steps.title").text, "مسیر منو در Samsung TV");
            verify(named("consoles.steps.note").visible);
        }

        function test_eachStepInItsOwnDirection() {
            open(t.registered);
            waitForRendering(screen);
            // The Persian step: its number at the right, the text left of it.
            const persian = named("consoles.step.0");
            const persianText = named("consoles.step.text", persian);
            verify(persianText.x < 1, `the Persian step's text starts at ${persianText.x}`);
            // The Latin step: its number at the left, the text after it.
            const latin = named("consoles.step.1");
            const latinText = named("consoles.step.text", latin);
            compare(latinText.x, 22 + Theme.spacing.gap12);
        }

        function test_copyAnAddress() {
            open(t.registered);
            mouseClick(named("consoles.address.copy", named("consoles.primary")));
            compare(Fake.copied, "198.51.100.53");
            compare(snacks.count, 1);
            // A mark keeps the sentence right to left though it starts with "DNS".
            compare(snacks.signalArguments[0][1], "\u200FDNS اول کپی شد.");
        }

        function test_aFailedCheckBeforeAndAfterAResult() {
            open(t.registered, undefined, 1);
            tryVerify(() => shown("consoles.check.unreached"));
            verify(!named("consoles.check.card").visible);
            mouseClick(named("consoles.check.unreached")); // nothing to press there
            Fake.failChecks(0);
            screen.refresh();
            tryVerify(() => shown("consoles.check.card"));
            verify(!named("consoles.check.stale").visible);
            Fake.failChecks(1);
            mouseClick(named("consoles.check.again"));
            tryVerify(() => named("consoles.check.stale").visible);
            // The figures of the check before stay.
            compare(named("consoles.check.title").text, "کنسول شما از پلمورا جواب می‌گیرد");
            compare(snacks.count, 0);
        }

        function test_unregisteredHidesTheVerdict() {
            open(t.registered);
            tryVerify(() => shown("consoles.check.card"));
            Fake.setCheck({ state: "unregistered", title: "هیچ آدرسی ثبت نشده" });
            mouseClick(named("consoles.check.again"));
            tryVerify(() => !named("consoles.check").visible);
            verify(!named("consoles.check.card").visible);
        }

        function test_checkingAgainWhileACheckRuns() {
            open(t.registered);
            tryVerify(() => shown("consoles.check.card"));
            Fake.holdChecks(true);
            mouseClick(named("consoles.check.again"));
            tryVerify(() => named("consoles.check.again").busy);
            const calls = Fake.checkCalls;
            mouseClick(named("consoles.check.again"));
            mouseClick(named("consoles.check.again"));
            compare(Fake.checkCalls, calls);
            Fake.holdChecks(false);
            tryVerify(() => !named("consoles.check.again").busy);
        }

        function test_theVerdictsAction() {
            open(t.registered, Object.assign({}, t.serving, {
                state: "unserved", action: "services", served: 0, next_step: "سرویس‌ها را روشن کنید."
            }));
            tryVerify(() => shown("consoles.check.card"));
            verify(!named("consoles.check.card").highlighted);
            verify(named("consoles.check.next").visible);
            compare(named("consoles.check.action").label, "فهرست سرویس‌ها");
            mouseClick(named("consoles.check.action"));
            compare(Fake.location, "/services");
        }
    }
}
