import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Notifications
import NotificationsRig

// The notifications screen over the program's controller and count: the
// empty view, the cards as the notifications say, marking one read (card
// and count change at once, whatever the service answers), marking all
// read and its failure snack, and a failed load with retry.
Item {
    id: scene
    width: 420
    height: 760
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        NotificationsScreen {
            width: 420
            height: 760
        }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    TestCase {
        id: t
        name: "NotificationsScreen"
        when: windowShown

        property Item screen: null

        /// Three notifications, newest first: two unread, one read.
        function three() {
            return [
                { id: 3, title: "تمدید اشتراک", body: "اشتراک شما تمدید شد.", type: "subscription",
                  read: false, created_at: Rig.timeAgo(90) },
                { id: 2, title: "پاسخ پشتیبانی", body: "به تیکت شما پاسخ داده شد.", type: "ticket",
                  read: "true", created_at: Rig.timeAgo(45 * 86400) },
                { id: 1, title: "پرداخت موفق", body: "", type: "Payment", read: true }
            ];
        }

        /// Opens a fresh screen over `items` and an unread count of
        /// `unread`, and waits until the list is shown.
        function open(items, unread) {
            Rig.setNotifications(items);
            Rig.setUnread(unread);
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => findChild(screen, "notifications.list").showsData, 3000,
                      "the list is not shown");
            waitForRendering(screen);
            Rig.clearCalls();
        }

        /// Every item under `item` named `name`, in the order drawn.
        function allNamed(item, name) {
            let found = [];
            const children = item.children ?? [];
            for (let i = 0; i < children.length; ++i) {
                if (children[i].objectName === name)
                    found.push(children[i]);
                found = found.concat(allNamed(children[i], name));
            }
            return found;
        }
        function cards() {
            return allNamed(screen, "notificationCard").filter(card => card.visible)
                .sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y);
        }
        function markAll() {
            return findChild(screen, "notifications.markAllRead");
        }

        function init() {
            Rig.reset();
            Motion.overrideStillness(true);
            snacks.clear();
        }
        function cleanup() {
            Rig.reset();
            Motion.overrideStillness(false);
        }

        function test_emptyView() {
            open([], 0);
            const empty = findChild(screen, "notifications.empty");
            verify(empty.visible);
            compare(empty.title, "اعلانی ندارید");
            compare(empty.message, "خبرهای اشتراک، پرداخت و پشتیبانی اینجا می‌آید.");
            compare(empty.iconName, "notifications_none");
            compare(cards().length, 0);
            verify(!markAll().visible);
            compare(screen.title, "اعلان‌ها");
        }

        function test_cardsShowEachNotification() {
            open(three(), 2);
            verify(!findChild(screen, "notifications.empty").visible);
            const shown = cards();
            compare(shown.length, 3);
            const expected = [
                { title: "تمدید اشتراک", icon: "card_membership", unread: true, age: "همین حالا",
                  weight: Font.Bold },
                // read only when exactly true
                { title: "پاسخ پشتیبانی", icon: "support_agent", unread: true, age: "۱ ماه پیش",
                  weight: Font.Bold },
                // other letter case, no date, no body
                { title: "پرداخت موفق", icon: "info", unread: false, age: "", weight: Font.Medium }
            ];
            for (let i = 0; i < 3; ++i) {
                const card = shown[i];
                const want = expected[i];
                compare(findChild(card, "notificationCard.title").text, want.title);
                compare(findChild(card, "notificationCard.title").font.weight, want.weight);
                compare(findChild(card, "notificationCard.icon").name, want.icon);
                compare(card.highlighted, want.unread);
                compare(card.pressable.actionable, want.unread);
                compare(findChild(card, "notificationCard.age").text, want.age);
                compare(findChild(card, "notificationCard.age").visible, want.age !== "");
            }
            verify(!findChild(shown[2], "notificationCard.body").visible);
            verify(markAll().visible);
            // Right to left: the icon at the card's right, the text to its left.
            const icon = findChild(shown[0], "notificationCard.icon");
            const title = findChild(shown[0], "notificationCard.title");
            verify(icon.mapToItem(null, 0, 0).x > title.mapToItem(null, 0, 0).x);
        }

        function test_markReadChangesCardAndCountAtOnce_data() {
            return [
                { tag: "the service agrees", refuse: false },
                { tag: "the service refuses, which is ignored", refuse: true }
            ];
        }
        function test_markReadChangesCardAndCountAtOnce(data) {
            open(three(), 2);
            compare(UnreadCount.badgeText, "۲");
            if (data.refuse)
                Rig.refuseNext("markRead", 500, "نشد");
            Rig.hold = true;
            const card = cards()[0];
            mouseClick(card);
            // Before the service has answered, on the same card (its border
            // and weight change in place).
            compare(Rig.calls(), ["markRead 3"]);
            verify(cards()[0] === card);
            verify(!cards()[0].highlighted);
            compare(findChild(cards()[0], "notificationCard.title").font.weight, Font.Medium);
            compare(UnreadCount.badgeText, "۱");
            verify(markAll().visible);
            Rig.release();
            wait(50);
            verify(!cards()[0].highlighted);
            compare(UnreadCount.count, 1);
            compare(snacks.count, 0);
        }

        function test_aReadCardIsInert() {
            open(three(), 2);
            mouseClick(cards()[2]);
            wait(50);
            compare(Rig.calls(), []);
            compare(UnreadCount.count, 2);
        }

        function test_markAllRead() {
            open(three(), 2);
            Rig.setNotifications(three().map(n => Object.assign(n, { read: true })));
            mouseClick(markAll());
            tryCompare(UnreadCount, "count", 0);
            tryVerify(() => cards().every(card => !card.highlighted));
            compare(Rig.calls(), ["markAllRead", "list"]);
            verify(!markAll().visible);
            compare(UnreadCount.badgeText, "");
        }

        function test_aFailedMarkAllReadShowsTheSnackAndChangesNothing() {
            open(three(), 2);
            Rig.refuseNext("markAllRead", 403, "دسترسی ندارید");
            mouseClick(markAll());
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][1], "دسترسی ندارید");
            compare(Rig.calls(), ["markAllRead"]);
            compare(UnreadCount.count, 2);
            verify(cards()[0].highlighted);
            verify(markAll().visible && markAll().enabled);
        }

        function test_aFailedLoadShowsTheErrorAndRetries() {
            Rig.refuseNext("list", 503, "سرور در دسترس نیست");
            Rig.setNotifications(three());
            screen = createTemporaryObject(screenComponent, scene);
            const view = findChild(screen, "notifications.list");
            tryVerify(() => view.showsError);
            waitForRendering(screen);
            const retry = allNamed(view, "").filter(item => item.label === FeedbackTexts.retry
                                                        && item.visible);
            verify(retry.length === 1, "no retry button");
            mouseClick(retry[0]);
            tryVerify(() => view.showsData);
            compare(cards().length, 3);
        }

        function test_theRefreshActionReloadsWithTheListShown() {
            open(three(), 2);
            Rig.hold = true;
            const action = findChild(screen, "listPage.refreshAction");
            mouseClick(action);
            compare(Rig.calls(), ["list"]);
            verify(screen.refreshing);
            compare(cards().length, 3);
            Rig.setNotifications([]);
            Rig.release();
            tryVerify(() => !screen.refreshing);
            verify(findChild(screen, "notifications.empty").visible);
        }

        function test_signingOutLeavesNothingOfTheList() {
            open(three(), 2);
            Rig.reset(); // signed out, and in again
            const view = findChild(screen, "notifications.list");
            verify(view.showsLoading);
            compare(cards().length, 0);
            Rig.setNotifications([three()[2]]);
            NotificationsController.ensureLoaded();
            tryVerify(() => view.showsData);
            waitForRendering(screen);
            compare(cards().length, 1);
        }

        function test_everyIconIsOneGlyph_data() {
            return ["receipt", "card_membership", "support_agent", "card_giftcard", "shield",
                    "info", "notifications_none"].map(n => ({ tag: n, name: n }));
        }
        function test_everyIconIsOneGlyph(data) {
            const icon = createTemporaryObject(iconComponent, scene, { name: data.name });
            verify(icon.implicitWidth > 0);
            verify(icon.implicitWidth <= icon.size * 1.1, `${data.name} is ${icon.implicitWidth} wide`);
        }
    }

    Component {
        id: iconComponent
        VIcon {
            size: 24
        }
    }
}
