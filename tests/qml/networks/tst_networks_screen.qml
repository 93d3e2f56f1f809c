import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Identity
import NetworksRig

// The registered-networks screen over the program's registrar: the status
// fetched when the screen opens (placeholders until then), a full plan
// with its warning chip and no button, a blocked network with its warning,
// no current address, and removal behind its question (cancel sends
// nothing; a refusal says why).
Item {
    id: scene
    width: 420
    height: 1000
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        NetworksScreen {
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
        name: "NetworksScreen"
        when: windowShown

        property Item screen: null

        function open(json) {
            Fake.reset(json);
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => named("networks.section").visible, 3000, "no status was fetched");
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }

        function init() {
            snacks.clear();
        }

        function test_statusFetchedWhenOpened() {
            Fake.reset("{'current_ip':'5.1.2.3','active_count':0,'max_ips':3}");
            Fake.hold = true;
            screen = createTemporaryObject(screenComponent, scene);
            verify(named("networks.placeholder").visible);
            Fake.hold = false;
            Fake.release();
            tryVerify(() => !named("networks.placeholder").visible);
            compare(Fake.calls, ["status"]);
            verify(named("current.register").visible);
            verify(named("networks.empty").visible);
        }

        function test_fullPlan() {
            open("{'current_ip':'5.1.2.3','active_count':3,'max_ips':3,'ips':["
                 + "{'id':1,'ip':'2.2.2.2','is_active':true},"
                 + "{'id':2,'ip':'3.3.3.3','is_active':false,'inactive_reason':'replaced'}]}");
            compare(named("current.title").text, "سقف شبکه\u200cها پر است");
            compare(named("current.title").color, Theme.colors.warning);
            verify(!named("current.register").visible);
            compare(named("networks.count").label, "۳ از ۳");
            compare(named("networks.count").color, Theme.colors.warning);
            const inactive = named("networks.row.2");
            compare(named("networkRow.detail", inactive).text, "با آدرس تازه\u200cتری جایگزین شده");
            compare(named("networkRow.detail", inactive).color, Theme.colors.warning);
        }

        function test_blocked() {
            open("{'current_ip':'5.1.2.3','current_ip_blocked':true,"
                 + "'current_ip_warning':'مرکز داده','active_count':0,'max_ips':3}");
            compare(named("current.title").text, "این شبکه قابل ثبت نیست");
            compare(named("current.warning").text, "مرکز داده");
            verify(!named("current.register").visible);
        }

        function test_withoutCurrentAddress() {
            open("{'active_count':1,'max_ips':3,'ips':[{'id':1,'ip':'2.2.2.2','is_active':true}]}");
            verify(!named("networks.current").visible);
            verify(named("networks.row.1").visible);
        }

        function test_removal() {
            open("{'active_count':1,'max_ips':3,'ips':[{'id':7,'ip':'2.2.2.2','is_active':true}]}");
            const dialog = screen.removeDialog;
            mouseClick(named("networkRow.remove", named("networks.row.7")));
            tryVerify(() => dialog.opened);
            compare(dialog.title, "حذف شبکه");
            verify(dialog.text.endsWith("\u2066۲.۲.۲.۲\u2069"));
            mouseClick(findChild(dialog.contentItem, "confirmDialog.no"));
            tryVerify(() => !dialog.visible);
            compare(Fake.calls, ["status"]);

            Fake.refuseRemoval("پیدا نشد");
            mouseClick(named("networkRow.remove", named("networks.row.7")));
            tryVerify(() => dialog.opened);
            mouseClick(findChild(dialog.contentItem, "confirmDialog.yes"));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][1], "پیدا نشد");

            mouseClick(named("networkRow.remove", named("networks.row.7")));
            tryVerify(() => dialog.opened);
            mouseClick(findChild(dialog.contentItem, "confirmDialog.yes"));
            tryCompare(Fake, "calls", ["status", "remove 7", "remove 7", "status"]);
        }
    }
}
