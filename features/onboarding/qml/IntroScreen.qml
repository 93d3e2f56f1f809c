pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Onboarding
import Pelmora.Kit
import Pelmora.Tokens

// The introduction of a fresh installation (/intro), on the page
// background, top to bottom: the text button "رد کردن" at the end of the top
// line, which ends the introduction (on the last page it fades out and does
// nothing); the four slides in a horizontally paged view that fills the free
// height; the page dots; and, 24 below them and 12 above the bottom, padded
// 16 at the sides, the filled button "بعدی" that moves one page on, which on
// the last page reads "شروع" with a forward arrow and ends the introduction.
//
// The pages lie right to left, as the text reads: the next page comes in
// from the left. On the desktop they are paged by a mouse drag (to the
// right for the next page), the mouse wheel (down for the next page) and
// the arrow keys: Left goes on, toward where the next page lies, Right goes
// back. The scenes move on one clock (0…1 every 2.6 s) that only the
// slide nearest the centre follows; with reduced motion it stops.
Rectangle {
    id: root
    objectName: "introScreen"

    readonly property var slides: IntroController.slides
    readonly property int count: slides.length
    readonly property int lastIndex: count - 1
    readonly property bool onLastPage: pager.currentIndex === lastIndex
    /// The scenes' clock: 0…1, repeating every 2.6 s while motion is on.
    property real clock

    /// Shows page `index`, moving there or jumping.
    function showPage(index: int, animated: bool) {
        pager.goTo(index, animated);
    }

    color: Theme.colors.background
    focus: true

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right)
            return;
        // The key that points at the next page's side goes forward.
        const forward = (event.key === Qt.Key_Left) === pager.rightToLeft;
        pager.step(forward ? 1 : -1);
        event.accepted = true;
    }

    // A period, not a transition: reduced motion stops the clock instead of
    // shortening it, and the slides then stand at their fixed moment.
    NumberAnimation on clock {
        from: 0
        to: 1
        duration: 2600
        loops: Animation.Infinite
        running: !Motion.still && root.visible
    }

    Item {
        id: topLine
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56

        VButton {
            id: skip
            objectName: "intro.skip"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.gap8
            anchors.verticalCenter: parent.verticalCenter
            variant: VButtonVariant.Text
            expand: false
            label: OnboardingTexts.skip
            action: function () {
                IntroController.finish();
            }
            enabled: !root.onLastPage
            opacity: root.onLastPage ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(Motion.small) } }
        }
    }

    IntroPager {
        id: pager
        objectName: "intro.pager"
        anchors.top: topLine.bottom
        anchors.bottom: dots.top
        anchors.left: parent.left
        anchors.right: parent.right
        count: root.count

        Repeater {
            model: root.slides

            IntroSlideView {
                required property var modelData

                objectName: "intro.slide" + index
                width: pager.width
                height: pager.height
                slide: modelData
                page: pager.page
                side: pager.side
                clock: root.clock
            }
        }
    }

    IntroDots {
        id: dots
        objectName: "intro.dots"
        anchors.bottom: buttonArea.top
        anchors.horizontalCenter: parent.horizontalCenter
        count: root.count
        page: pager.page
    }

    Item {
        id: buttonArea
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: Theme.spacing.gap24 + next.height + Theme.spacing.gap12

        Item {
            y: Theme.spacing.gap24
            width: Math.min(parent.width - 2 * Theme.spacing.gap16, Theme.spacing.formMaxWidth)
            height: next.height
            anchors.horizontalCenter: parent.horizontalCenter

            VButton {
                id: next
                objectName: "intro.next"
                label: root.onLastPage ? OnboardingTexts.start : OnboardingTexts.next
                // The arrow points the way the pages go: left, right to left.
                icon: !root.onLastPage ? "" : pager.rightToLeft ? "arrow_back" : "arrow_forward"
                action: function () {
                    if (root.onLastPage)
                        IntroController.finish();
                    else
                        pager.goTo(pager.currentIndex + 1, true);
                }
            }
        }
    }
}
