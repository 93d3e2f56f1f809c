import QtQuick
import QtTest
import HomeConnectRig
import Pelmora.Connection
import Pelmora.Home
import Pelmora.Identity

// Press connect on the home screen: the engine enrolls, starts and
// connects; the system's lookups go through the forwarder to the resolver
// over DNS-over-HTTPS; the registrar proves and registers the network and
// the strip says so. Press again: off, and the resolver file is the
// network's own again, byte for byte.
Item {
    id: scene
    width: 420
    height: 900
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    HomeScreen {
        id: home
        anchors.fill: parent
    }

    TestCase {
        name: "HomeConnect"
        when: windowShown

        function initTestCase() {
            verify(Rig.problem === "", Rig.problem);
        }

        function test_connectFromTheHomeScreenAndBack() {
            const button = findChild(home, "home.connectButton");
            verify(button);
            verify(Rig.resolverFileIsTheNetworks());

            mouseClick(button);
            tryCompare(home, "phase", ConnectionPhase.Connected, 30000);
            compare(Rig.phases(), [ConnectionPhase.Enrolling, ConnectionPhase.Starting,
                                   ConnectionPhase.Connected]);
            compare(findChild(home, "home.statusTitle").text, "محافظت فعال است");
            verify(Rig.resolverFilePointsHere());

            // The system's own resolver library asks the forwarder, which
            // asks the stand-in over DNS-over-HTTPS.
            compare(Rig.systemLookup("demo.pelmora.test"), "127.0.0.80 demo.pelmora.test");
            verify(Rig.servedOverDoh("demo.pelmora.test"));

            // Four seconds after connecting the registrar proves the network
            // through the forwarder and registers it.
            tryCompare(IpRegistrar.state, "phase", RegistrarPhase.Registered, 30000);
            tryCompare(findChild(home, "home.identityTitle"), "text", "این شبکه ثبت شده است");
            verify(findChild(home, "home.identityStrip").visible);

            mouseClick(button);
            tryCompare(home, "phase", ConnectionPhase.Off, 30000);
            verify(Rig.resolverFileIsTheNetworks());
            compare(Rig.unexpected(), "");
        }
    }
}
