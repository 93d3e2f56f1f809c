import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Social
import SocialRig

// The three places of the service's channels over the program's
// controllers: each hidden while the list is empty; the account section's
// rows; the invite card shown only when a pitch is due and channels exist,
// dismissed by its close button, and a chip that records the join and opens
// the channel even when opening fails (which a problem snack says).
Item {
    id: scene
    width: 420
    height: 760
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: sectionComponent
        SocialSection { width: 388 }
    }
    Component {
        id: rowComponent
        SocialIconRow { width: 388 }
    }
    Component {
        id: cardComponent
        CommunityInviteCard { width: 388 }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    TestCase {
        id: t
        name: "Social"
        when: windowShown

        function two() {
            return [
                { key: "telegram", label: "تلگرام", url: "https://t.example/pelmora", handle: "@pelmora" },
                { key: "site", label: "وب", url: "http://pelmora.example" }
            ];
        }

        function init() {
            Rig.reset();
            snacks.clear();
        }

        function make(component) {
            const item = createTemporaryObject(component, scene);
            verify(item !== null);
            waitForRendering(item);
            return item;
        }

        function test_emptyListHidesEveryPlace_data() {
            return [
                { tag: "section", component: sectionComponent },
                { tag: "icon row", component: rowComponent },
                { tag: "invite card", component: cardComponent }
            ];
        }
        function test_emptyListHidesEveryPlace(data) {
            Rig.connectTimes(3);
            const item = make(data.component);
            compare(item.visible, false);
            compare(item.height, 0);
            Rig.setSocial(two());
            tryCompare(item, "visible", true);
            verify(item.height > 0);
        }

        function test_sectionRows() {
            Rig.setSocial(two());
            const section = make(sectionComponent);
            const first = findChild(section, "social.row0");
            const second = findChild(section, "social.row1");
            verify(first !== null && second !== null);
            compare(findChild(first, "social.handle").visible, true);
            compare(findChild(second, "social.handle").visible, false);

            mouseClick(first);
            compare(Rig.asked(), ["https://t.example/pelmora"]);
            compare(snacks.count, 0);

            // An http channel is listed but does not open.
            mouseClick(second);
            compare(Rig.asked(), ["https://t.example/pelmora"]);
            compare(snacks.count, 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Failure);
            compare(snacks.signalArguments[0][1],
                    "وب باز نشد. روی این دستگاه برنامه یا مرورگری برای آن نیست.");
        }

        function test_inviteShowsOnlyWhenDue() {
            Rig.setSocial(two());
            const card = make(cardComponent);
            Rig.connectTimes(2);
            compare(card.visible, false);
            Rig.connectTimes(1);
            tryCompare(card, "visible", true);
            compare(findChild(card, "social.invite.title").text, CommunityInvite.title);
            verify(CommunityInvite.title !== "");

            mouseClick(findChild(card, "social.invite.close"));
            compare(card.visible, false);
            compare(Rig.joinedStored(), false);
        }

        function test_chipJoinsEvenWhenOpeningFails_data() {
            return [
                { tag: "opens", refuse: false, snacks: 0 },
                { tag: "cannot open", refuse: true, snacks: 1 }
            ];
        }
        function test_chipJoinsEvenWhenOpeningFails(data) {
            Rig.setSocial(two());
            Rig.connectTimes(3);
            Rig.refuseOpening(data.refuse);
            const card = make(cardComponent);
            compare(card.visible, true);

            mouseClick(findChild(card, "social.invite.chip0"));

            compare(card.visible, false);
            compare(Rig.joinedStored(), true);
            compare(Rig.asked(), ["https://t.example/pelmora"]);
            compare(snacks.count, data.snacks);
            // Joined for good: more connections bring nothing.
            Rig.connectTimes(60);
            compare(card.visible, false);
        }
    }
}
