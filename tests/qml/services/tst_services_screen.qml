import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Services
import ServicesRig

// The services screen over the program's controller: writes one at a time
// with the busy tile unchanged until the reply, a refused write, the locks
// of each plan and what a tap on a locked tile does, the route chip and
// the node picker, the rows of two, a failed first load with retry, a
// failed refresh under the stale banner, a reopened screen and the filter
// action.
Item {
    id: scene
    width: 420
    height: 1000
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        ServicesScreen {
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
        name: "ServicesScreen"
        when: windowShown

        property Item screen: null

        /// Opens a fresh screen over `profile` and waits until it is shown.
        function open(profile) {
            Fake.setProfile(profile);
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => findChild(screen, "services.view").showsData, 3000, "the list is not shown");
            waitForRendering(screen);
        }

        function tile(id) {
            const found = findChild(screen, "services.tile." + id);
            verify(found !== null, `no tile ${id}`);
            return found;
        }
        /// The state marker a tile shows: "spinner", "dot" or "lock".
        function marker(id) {
            const shown = ["spinner", "dot", "lock"].filter(
                name => findChild(tile(id), "serviceTile." + name).visible);
            compare(shown.length, 1, `tile ${id} shows ${shown}`);
            return shown[0];
        }
        function dotOn(id) {
            return findChild(tile(id), "serviceTile.dot").on;
        }
        function status(id) {
            return findChild(tile(id), "serviceTile.status").text;
        }
        function writes() {
            return Fake.serviceWrites();
        }
        function yOf(item) {
            return item.mapToItem(null, 0, 0).y;
        }

        /// Two services under no limit, the plan "پایه", the four nodes in
        /// the order DE, NL, DE, none.
        function twoServices(pinned) {
            return Fake.profile([Fake.service(1, "YouTube", true, false, pinned),
                                 Fake.service(2, "Netflix", false)],
                                null, true,
                                [Fake.node(1, "فرانکفورت", "de"), Fake.node(2, "آمستردام", "NL"),
                                 Fake.node(3, "برلین", "DE"), Fake.node(4, "لبهٔ ابری", "")]);
        }

        function init() {
            Fake.reset();
            snacks.clear();
        }
        function cleanup() {
            Fake.reset();
        }

        function test_twoQuickTapsWriteOneAfterTheOther() {
            open(twoServices());
            Fake.holdWrites = true;
            mouseClick(tile(1));
            tryVerify(() => writes().length === 1);
            compare(writes(), [[{ service_id: 1, enabled: false }]]);
            compare(marker(1), "spinner");
            compare(status(1), "روشن");
            verify(dotOn(1));

            // The second tap is queued behind the first: busy, not sent.
            mouseClick(tile(2));
            compare(marker(2), "spinner");
            // A tap on a busy tile sends nothing.
            mouseClick(tile(1));
            wait(50);
            compare(writes().length, 1);
            compare(status(1), "روشن");

            Fake.release();
            tryVerify(() => writes().length === 2);
            compare(writes()[1], [{ service_id: 2, enabled: true }]);
            tryCompare(findChild(tile(1), "serviceTile.dot"), "visible", true);
            verify(!dotOn(1));
            compare(status(1), "خاموش");
            compare(marker(2), "spinner");
            compare(status(2), "خاموش");

            Fake.holdWrites = false;
            Fake.release();
            tryCompare(findChild(tile(2), "serviceTile.dot"), "visible", true);
            verify(dotOn(2));
            compare(status(2), "روشن");
            compare(writes().length, 2);
            compare(snacks.count, 0);
        }

        function test_aRefusedWriteKeepsTheTileAndSaysWhy() {
            open(twoServices());
            Fake.failNextWrite("سقف پلن شما پر شده است.");
            Fake.holdWrites = true;
            mouseClick(tile(1));
            tryCompare(findChild(tile(1), "serviceTile.spinner"), "visible", true);
            Fake.holdWrites = false;
            Fake.release();
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Failure);
            compare(snacks.signalArguments[0][1], "سقف پلن شما پر شده است.");
            compare(marker(1), "dot");
            verify(dotOn(1));
            compare(status(1), "روشن");
            compare(writes(), [[{ service_id: 1, enabled: false }]]);
        }

        // Services: 1 premium and on, 2 on by the default route, 3 and 4
        // off (so a limit of 2 is used up).
        function test_locks_data() {
            return [
                { tag: "allowance spent: a default tile is locked", limit: 2, plan: "",
                  banner: "سقف تنظیم", id: 2, marker: "lock", lockColor: Theme.colors.inkMuted,
                  status: "روشن", tap: "nothing" },
                { tag: "allowance spent: an off tile switches on", limit: 2, plan: "",
                  banner: "سقف تنظیم", id: 3, marker: "dot", status: "خاموش",
                  tap: [{ service_id: 3, enabled: true }] },
                { tag: "free plan: a premium tile asks for a subscription", limit: 0, plan: "",
                  banner: "سرویس‌های رایگان روشن است", id: 1, marker: "lock",
                  lockColor: Theme.colors.warning, status: "نیازمند اشتراک", tap: "premium" },
                { tag: "free plan: a default tile shows its dot and does nothing", limit: 0,
                  plan: "", banner: "سرویس‌های رایگان روشن است", id: 2, marker: "dot",
                  status: "روشن", tap: "nothing" },
                { tag: "no limit: a premium tile switches like any other", limit: null, plan: "",
                  banner: "کنترل کامل", id: 1, marker: "dot", status: "روشن", star: true,
                  tap: [{ service_id: 1, enabled: false }] },
                { tag: "no limit: the banner names the plan", limit: null, plan: "طلایی",
                  banner: "طلایی", id: 2, marker: "dot", status: "روشن",
                  tap: [{ service_id: 2, enabled: false }] }
            ];
        }
        function test_locks(data) {
            const profile = Fake.profile([Fake.service(1, "Netflix", true, true),
                                          Fake.service(2, "YouTube", true),
                                          Fake.service(3, "Twitch", false),
                                          Fake.service(4, "Spotify", false)],
                                         data.limit, true);
            profile.plan_name = data.plan;
            open(profile);
            compare(findChild(screen, "planBanner.title").text, data.banner);
            compare(marker(data.id), data.marker);
            if (data.lockColor !== undefined)
                compare(findChild(tile(data.id), "serviceTile.lock").color, data.lockColor);
            compare(status(data.id), data.status);
            compare(findChild(tile(data.id), "serviceTile.star").visible, data.star === true);

            mouseClick(tile(data.id));
            if (Array.isArray(data.tap)) {
                tryVerify(() => writes().length === 1);
                compare(writes(), [data.tap]);
            } else {
                wait(50);
                compare(writes(), []);
            }
            if (data.tap === "premium")
                tryVerify(() => screen.premium.opened);
            else
                verify(!screen.premium.visible);
        }

        function test_thePremiumNoticeLeadsToThePlans() {
            open(Fake.profile([Fake.service(1, "Netflix", true, true), Fake.service(2, "YouTube", true)],
                              0, false));
            const sheet = screen.premium;
            mouseClick(tile(1));
            tryVerify(() => sheet.opened);
            compare(findChild(sheet.contentItem, "premiumSheet.name").text, "Netflix");
            verify(findChild(sheet.contentItem, "premiumSheet.detail").text.startsWith("روی پلن پایه "));
            const plans = findChild(sheet.contentItem, "premiumSheet.plans");
            compare(plans.label, "دیدن اشتراک‌ها");
            mouseClick(plans);
            tryVerify(() => !sheet.visible);
            compare(Router.location, "/subscription");
            compare(writes(), []);
        }

        function test_theRouteChipOpensThePicker_data() {
            return [
                { tag: "dismissed with Escape: nothing sent", pinned: null, pick: "escape",
                  writes: [] },
                { tag: "dragged down by its handle: nothing sent", pinned: 3, pick: "drag",
                  writes: [] },
                { tag: "the default route clears the pin", pinned: 3, pick: "nodePicker.default",
                  writes: [[{ service_id: 1, clear_node: true }]] },
                { tag: "a node is pinned", pinned: null, pick: "nodePicker.node.3",
                  writes: [[{ service_id: 1, proxy_node_id: 3 }]] }
            ];
        }
        function test_theRouteChipOpensThePicker(data) {
            open(twoServices(data.pinned));
            const picker = screen.picker;
            mouseClick(findChild(tile(1), "serviceTile.route"));
            tryVerify(() => picker.opened);
            // The chip took the tap alone: the tile did not switch.
            wait(50);
            compare(writes(), []);
            compare(findChild(picker.contentItem, "nodePicker.title").text, "مسیر خروج YouTube");
            compare(findChild(picker.contentItem, "nodePicker.default").selected, data.pinned === null);

            if (data.pick === "escape") {
                keyClick(Qt.Key_Escape);
            } else if (data.pick === "drag") {
                const handle = findChild(picker.contentItem, "sheet.handle");
                mouseDrag(handle, handle.width / 2, handle.height / 2, 0, 120);
            } else
                mouseClick(findChild(picker.contentItem, data.pick));
            tryVerify(() => !picker.visible);
            tryVerify(() => writes().length === data.writes.length);
            wait(50);
            compare(writes(), data.writes);
            compare(snacks.count, 0);
        }

        function test_thePickerGroupsNodesByCountryInFirstSeenOrder() {
            open(twoServices());
            const picker = screen.picker;
            mouseClick(findChild(tile(1), "serviceTile.route"));
            tryVerify(() => picker.opened);
            waitForRendering(picker.contentItem);
            const named = name => {
                const item = findChild(picker.contentItem, name);
                verify(item !== null && item.visible, `${name} is not shown`);
                return yOf(item);
            };
            const order = ["nodePicker.default", "nodePicker.group.DE", "nodePicker.node.1",
                           "nodePicker.node.3", "nodePicker.group.NL", "nodePicker.node.2",
                           "nodePicker.node.4"].map(named);
            for (let i = 1; i < order.length; ++i)
                verify(order[i] > order[i - 1], `entry ${i} is not below entry ${i - 1}`);
            // The nodes without a country stand under no heading.
            verify(!findChild(picker.contentItem, "nodePicker.group.").visible);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !picker.visible);
        }

        function test_aPlanWithoutNodeChoiceSaysSoInsteadOfThePicker() {
            open(Fake.profile([Fake.service(1, "YouTube", true)], null, false));
            mouseClick(findChild(tile(1), "serviceTile.route"));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Neutral);
            compare(snacks.signalArguments[0][1], "انتخاب مسیر خروج در پلن فعلی شما نیست.");
            wait(50);
            verify(!screen.picker.visible);
            compare(writes(), []);
        }

        function test_aCategoryOfThreeIsARowOfTwoAndAHalfRow() {
            open(Fake.profile([Fake.service(1, "YouTube", true),
                               Fake.service(2, "سرویس پخش زندهٔ مسابقه‌های ورزشی با نامی بلند", true),
                               Fake.service(3, "Twitch", false)], null, true));
            const first = tile(1), second = tile(2), third = tile(3);
            // The long name takes two lines, so the pair's equal height is
            // the taller one's.
            compare(findChild(second, "serviceTile.name").lineCount, 2);
            tryVerify(() => first.height === second.height && first.height > 0);
            compare(yOf(first), yOf(second));
            compare(first.width, second.width);
            fuzzyCompare(first.width + second.width + Theme.spacing.gap8,
                         findChild(screen, "services.section.0").width, 1);
            // Right to left: the first of a row at the right.
            verify(first.mapToItem(null, 0, 0).x > second.mapToItem(null, 0, 0).x);
            // The lone tile: half the width, at the start, 8 below the row.
            compare(third.width, first.width);
            compare(third.mapToItem(null, 0, 0).x, first.mapToItem(null, 0, 0).x);
            compare(yOf(third), yOf(first) + first.height + Theme.spacing.gap8);
        }

        function test_aFailedFirstLoadShowsTheErrorAndRetryLoads() {
            Fake.setProfile({ plan_name: 7 });
            screen = createTemporaryObject(screenComponent, scene);
            const view = findChild(screen, "services.view");
            tryVerify(() => view.showsError);
            waitForRendering(screen);
            Fake.setProfile(twoServices());
            const retry = findRetry(view);
            mouseClick(retry);
            tryVerify(() => view.showsData);
            compare(status(1), "روشن");
        }

        function test_aFailedRefreshKeepsTheListUnderTheStaleBanner() {
            open(twoServices());
            const view = findChild(screen, "services.view");
            Fake.setProfile({ plan_name: 7 });
            screen.forceActiveFocus();
            keyClick(Qt.Key_F5);
            tryVerify(() => view.showsStale);
            compare(status(1), "روشن");
            verify(tile(1).visible);

            const changed = twoServices();
            changed.categories[0].services[0].enabled = false;
            Fake.setProfile(changed);
            mouseClick(findRetry(view));
            tryVerify(() => !view.showsStale);
            compare(status(1), "خاموش");
            compare(Fake.profileReads(), 3);
        }

        function test_reopenedTheScreenShowsTheHeldProfileAtOnce() {
            open(twoServices());
            screen.destroy();
            wait(0);
            screen = createTemporaryObject(screenComponent, scene);
            verify(findChild(screen, "services.view").showsData);
            compare(status(1), "روشن");
            compare(Fake.profileReads(), 1);
        }

        function test_theFilterActionOpensTheFiltersOverTheTab() {
            open(twoServices());
            const action = findChild(screen, "services.filtersAction");
            compare(action.tooltip, "فیلتر محتوا");
            mouseClick(action);
            compare(Router.location, "/services/filters");
            compare(Router.stacks[1], ["/services", "/services/filters"]);
        }

        /// The one shown retry button under `item`.
        function findRetry(item) {
            let found = [];
            const walk = node => {
                for (let i = 0; i < (node.children ?? []).length; ++i) {
                    const child = node.children[i];
                    if (child.label === FeedbackTexts.retry && child.visible)
                        found.push(child);
                    walk(child);
                }
            };
            walk(item);
            compare(found.length, 1, "not one retry button");
            return found[0];
        }
    }
}
