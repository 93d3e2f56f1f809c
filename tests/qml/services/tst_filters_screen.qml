import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Services
import ServicesRig

// The content-filter screen over the program's controller: switches made
// while a write is held keep each other, safe search writes only itself,
// the plan's and the unpublished list's locks, the domain count in the
// subtitle, and a failed first load with retry.
Item {
    id: scene
    width: 420
    height: 1000
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        FiltersScreen {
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
        name: "FiltersScreen"
        when: windowShown

        property Item screen: null

        /// A filters state of `filters` on a plan that includes them.
        function state(filters, options) {
            const o = options ?? {};
            return { allowed: o.allowed ?? true, plan_name: o.plan ?? "طلایی", filters: filters,
                     safe_search: false, safe_search_label: "جست‌وجوی ایمن" };
        }

        /// Opens a fresh screen over `filtersState` and waits until it is shown.
        function open(filtersState) {
            Fake.setFilters(filtersState);
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => findChild(screen, "filters.view").showsData, 3000, "the filters are not shown");
            waitForRendering(screen);
        }
        function row(key) {
            const found = findChild(screen, "filters.row." + key);
            verify(found !== null, `no row ${key}`);
            return found;
        }
        function writes() {
            return Fake.filterWrites();
        }

        function init() {
            Fake.reset();
            snacks.clear();
        }
        function cleanup() {
            Fake.reset();
        }

        function test_switchesMadeWhileAWriteIsHeldKeepEachOther() {
            open(state([Fake.filter("malware", true), Fake.filter("adult", false),
                        Fake.filter("gambling", false)]));
            Fake.holdWrites = true;
            mouseClick(row("adult"));
            tryVerify(() => writes().length === 1);
            compare(writes(), [{ categories: ["malware", "adult"] }]);
            verify(row("adult").busy);
            verify(!row("adult").value);

            mouseClick(row("gambling"));
            tryVerify(() => row("gambling").busy);
            wait(50);
            compare(writes().length, 1);

            // The second write's set is taken when it runs, after the first
            // reply: both switches stay.
            Fake.release();
            tryVerify(() => writes().length === 2);
            compare(writes()[1], { categories: ["malware", "adult", "gambling"] });
            tryVerify(() => !row("adult").busy);
            verify(row("adult").value);

            Fake.holdWrites = false;
            Fake.release();
            tryVerify(() => !row("gambling").busy);
            verify(row("gambling").value);
            verify(row("malware").value);
            compare(writes().length, 2);
            compare(snacks.count, 0);
        }

        function test_safeSearchWritesOnlyItself() {
            open(state([Fake.filter("malware", true), Fake.filter("adult", false)]));
            const safe = findChild(screen, "filters.safeSearch");
            compare(safe.title, "جست‌وجوی ایمن");
            mouseClick(safe);
            tryVerify(() => writes().length === 1);
            compare(writes(), [{ safe_search: true }]);
            tryVerify(() => safe.value && !safe.busy);
            verify(row("malware").value);
            verify(!row("adult").value);
        }

        function test_locks_data() {
            return [
                { tag: "outside the plan: an enabled category switches off", allowed: false,
                  plan: "برنزی", on: true, available: true, lock: "",
                  writes: [{ categories: [] }] },
                { tag: "outside the plan: an off category is locked", allowed: false,
                  plan: "برنزی", on: false, available: true,
                  lock: "فیلتر محتوا در پلن برنزی شما نیست.", writes: [] },
                { tag: "outside an unnamed plan", allowed: false, plan: "", on: false,
                  available: true, lock: "فیلتر محتوا در پلن فعلی شما نیست.", writes: [] },
                { tag: "an unpublished list on a plan with filters", allowed: true, plan: "طلایی",
                  on: false, available: false, lock: "فهرست این دسته هنوز منتشر نشده است.",
                  writes: [] }
            ];
        }
        function test_locks(data) {
            open(state([Fake.filter("adult", data.on, data.available)],
                       { allowed: data.allowed, plan: data.plan }));
            const tile = row("adult");
            compare(findChild(screen, "filters.upgrade").visible, !data.allowed);
            compare(tile.lockReason, data.lock);
            if (data.lock !== "") {
                const detail = findChild(tile, "detail");
                compare(detail.text, data.lock);
                compare(detail.color, Theme.colors.warning);
            }
            mouseClick(tile);
            tryVerify(() => writes().length === data.writes.length);
            wait(50);
            compare(writes(), data.writes);
        }

        function test_theSubtitleCountsTheDomains() {
            const counted = Fake.filter("adult", false);
            counted.description = "سایت‌های نامناسب برای کودکان";
            counted.domain_count = 1200;
            const uncounted = Fake.filter("gambling", false);
            uncounted.description = "سایت‌های شرط‌بندی";
            uncounted.domain_count = 0;
            open(state([counted, uncounted]));
            compare(findChild(row("adult"), "detail").text,
                    "سایت‌های نامناسب برای کودکان · ۱۲۰۰ دامنه");
            compare(findChild(row("gambling"), "detail").text, "سایت‌های شرط‌بندی");
        }

        function test_aFailedFirstLoadShowsTheErrorAndRetryLoads() {
            Fake.setFilters({ plan_name: 7 });
            screen = createTemporaryObject(screenComponent, scene);
            const view = findChild(screen, "filters.view");
            tryVerify(() => view.showsError);
            waitForRendering(screen);
            Fake.setFilters(state([Fake.filter("malware", true)]));
            let retry = [];
            const walk = node => {
                for (let i = 0; i < (node.children ?? []).length; ++i) {
                    const child = node.children[i];
                    if (child.label === FeedbackTexts.retry && child.visible)
                        retry.push(child);
                    walk(child);
                }
            };
            walk(view);
            compare(retry.length, 1, "not one retry button");
            mouseClick(retry[0]);
            tryVerify(() => view.showsData);
            verify(row("malware").value);
        }
    }
}
