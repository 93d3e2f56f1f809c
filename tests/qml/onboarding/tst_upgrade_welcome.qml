import QtQuick
import QtTest
import Pelmora.Onboarding
import Pelmora.Kit
import OnboardingRig

// The welcome after an upgrade: its button acknowledges it for good.
Item {
    id: scene
    width: 420
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        UpgradeWelcomeScreen {
            width: scene.width
            height: scene.height
        }
    }

    TestCase {
        name: "UpgradeWelcomeScreen"
        when: windowShown

        function init() {
            Rig.reset();
        }

        function test_continueAcknowledges() {
            const screen = createTemporaryObject(screenComponent, scene);
            const button = findChild(screen, "welcome.continue");
            verify(button !== null);
            compare(button.label, "ادامه و ورود");
            compare(button.icon, "arrow_back");
            // The footer stays in the window, under everything else.
            const place = button.mapToItem(screen, 0, 0);
            verify(place.y + button.height <= scene.height);
            verify(place.y > findChild(screen, "welcome.note").mapToItem(screen, 0, 0).y);
            mouseClick(button);
            verify(!Rig.noticeStored());
            verify(!UpgradeNoticeController.pending);
            // The introduction's flag is another matter.
            verify(Rig.introStored());
        }
    }
}
