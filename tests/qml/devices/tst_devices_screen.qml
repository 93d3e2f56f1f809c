import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Devices
import DevicesRig

// The devices screen over the program's controller: the allowance card at
// the limit, a device without an address, the masked address (revealed and
// copied whole with its warning), the menu's rename (trimmed; spaces only
// or cancel send nothing), new address and revoke behind their
// confirmations, a refused change, and the empty roster.
Item {
    id: scene
    width: 420
    height: 1000
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        DevicesScreen {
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
        name: "DevicesScreen"
        when: windowShown

        property Item screen: null
        readonly property string address: "https://dns.pelmora.test/dns-query/k7f9e2a7c41d08b3e6"

        function device(id, changes) {
            return Object.assign({ id: id, label: "لپ\u200cتاپ", platform: "windows",
                                   has_token: true, token_prefix: "k7f9e2",
                                   doh_url: t.address }, changes);
        }
        function openShown() {
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => named("devices.view").showsData, 3000, "the roster is not shown");
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        function card(id) {
            return named("devices.card." + id);
        }
        function choose(id, entry) {
            const menu = named("deviceCard.menuList", card(id));
            mouseClick(named("deviceCard.menu", card(id)));
            tryVerify(() => menu.opened);
            waitForRendering(menu.contentItem);
            mouseClick(findChild(menu.contentItem, "deviceMenu." + entry));
            tryVerify(() => !menu.visible);
        }
        function changes() {
            return Fake.calls.filter(c => !c.startsWith("list"));
        }

        function init() {
            Fake.reset();
            snacks.clear();
        }

        function test_allowanceAtTheLimit() {
            Fake.setAllowance({ max_devices: 2, used: 2 });
            Fake.add(device(1));
            Fake.add(device(2, { has_token: false, doh_url: "", last_seen_at: new Date().toISOString() }));
            openShown();
            compare(named("allowance.title").text, "۲ از ۲ دستگاه");
            compare(named("allowance.icon").name, "lock");
            compare(named("allowance.icon").color, Theme.colors.warning);
            compare(named("allowance.message").text,
                    "برای افزودن دستگاه تازه، یکی از دستگاه\u200cهای زیر را باطل کنید.");
            // Without a token: the chip says so, no time, no address box.
            compare(named("deviceCard.chip", card(2)).label, "بدون نشانی");
            compare(named("deviceCard.chip", card(2)).color, Theme.colors.warning);
            verify(!named("deviceCard.address", card(2)).visible);
            verify(named("deviceCard.address", card(1)).visible);
        }

        function test_maskedRevealedAndCopied() {
            Fake.add(device(1));
            openShown();
            const text = named("address.text", card(1));
            compare(text.text, "dns.pelmora.test/k7f9e2\u2026");
            verify(text.text.indexOf("a7c41d") < 0);
            mouseClick(named("address.reveal", card(1)));
            compare(text.text, t.address);
            mouseClick(named("address.reveal", card(1)));
            compare(text.text, "dns.pelmora.test/k7f9e2\u2026");
            mouseClick(named("address.copy", card(1)));
            compare(Fake.copied, t.address);
            compare(snacks.count, 1);
            compare(snacks.signalArguments[0][1], "نشانی کپی شد. مثل رمز عبور با آن رفتار کنید.");
        }

        function test_rename_data() {
            return [
                { tag: "trimmed", typed: "  my phone  ", accept: true, calls: ["rename 1 my phone"] },
                { tag: "spaces only", typed: "   ", accept: true, calls: [] },
                { tag: "cancelled", typed: "phone", accept: false, calls: [] }
            ];
        }
        function test_rename(data) {
            Fake.add(device(1));
            openShown();
            choose(1, "rename");
            const dialog = screen.renameDialog;
            tryVerify(() => dialog.opened);
            const field = findChild(dialog.contentItem, "renameDialog.label");
            compare(field.text, "لپ\u200cتاپ");
            field.editor.selectAll();
            keyClick(Qt.Key_Delete);
            for (const c of data.typed)
                keyClick(c);
            mouseClick(findChild(dialog.contentItem, data.accept ? "dialog.accept" : "dialog.reject"));
            tryVerify(() => !dialog.visible);
            tryVerify(() => !DevicesController.acting && !DevicesController.status.loading);
            compare(changes(), data.calls);
        }

        function test_confirmations_data() {
            return [
                { tag: "new address", entry: "rotate", dialog: "rotateDialog", call: "rotate 1",
                  title: "نشانی تازه" },
                { tag: "revoke", entry: "revoke", dialog: "revokeDialog", call: "revoke 1",
                  title: "ابطال دستگاه" }
            ];
        }
        function test_confirmations(data) {
            Fake.add(device(1));
            openShown();
            const dialog = screen[data.dialog];
            choose(1, data.entry);
            tryVerify(() => dialog.opened);
            compare(dialog.title, data.title);
            mouseClick(findChild(dialog.contentItem, "confirmDialog.no"));
            tryVerify(() => !dialog.visible);
            compare(changes(), []);
            choose(1, data.entry);
            tryVerify(() => dialog.opened);
            mouseClick(findChild(dialog.contentItem, "confirmDialog.yes"));
            tryVerify(() => !dialog.visible);
            tryCompare(Fake, "calls", ["list", data.call, "list"]);
        }

        function test_aRefusedChangeSaysWhy() {
            Fake.add(device(1));
            openShown();
            Fake.failNext("این دستگاه پیدا نشد.");
            choose(1, "revoke");
            tryVerify(() => screen.revokeDialog.opened);
            mouseClick(findChild(screen.revokeDialog.contentItem, "confirmDialog.yes"));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][1], "این دستگاه پیدا نشد.");
            verify(card(1).visible);
        }

        function test_noDevices() {
            openShown();
            verify(named("devices.empty").visible);
            compare(named("devices.empty").title, "هنوز دستگاهی ثبت نشده");
            verify(!named("devices.allowance").visible);
        }
    }
}
