import QtQuick
import QtTest
import Pelmora.Tokens
import Pelmora.Kit

// VCountUp and VMoneyCountUp: the first value at once, later ones counted
// from what is shown over 520 ms (at once when still), in Persian digits at
// a steady width.
Item {
    id: scene
    width: 400
    height: 300

    readonly property int slack: 1000
    readonly property int early: 20

    Component {
        id: counter
        VCountUp {
            id: shownCounter
            property var seen: []
            onTextChanged: seen.push(shownCounter.text)
        }
    }
    Component {
        id: money
        VMoneyCountUp {}
    }
    TextMetrics { id: metrics }

    TestCase {
        name: "VCountUp"
        when: windowShown

        function init() { Motion.overrideStillness(false); }
        function cleanupTestCase() { Motion.overrideStillness(false); }

        function grouped(n) { return KitFormat.thousands(n); }

        function test_firstValueAtOnce_data() {
            return [
                { tag: "plain", value: 1250, format: null, text: "۱۲۵۰" },
                { tag: "grouped", value: 1250, format: grouped, text: "۱٬۲۵۰" },
                { tag: "negative grouped", value: -1250, format: grouped, text: "\u2212۱٬۲۵۰" },
                { tag: "fraction rounds", value: 1249.5, format: grouped, text: "۱٬۲۵۰" },
                { tag: "own words", value: 7, format: n => n + " of 9", text: "۷ of ۹" },
            ];
        }
        function test_firstValueAtOnce(data) {
            const c = createTemporaryObject(counter, scene, { value: data.value, format: data.format });
            compare(c.text, data.text);
            verify(!c.counting);
        }

        function test_countsThroughTheValuesBetween() {
            const c = createTemporaryObject(counter, scene, { value: 1250, format: grouped });
            c.seen = [];
            const changedAt = Date.now();
            c.value = 1300;
            verify(c.counting);
            tryVerify(() => !c.counting, 520 + scene.slack);
            const took = Date.now() - changedAt;
            compare(c.text, "۱٬۳۰۰");
            verify(took >= 520 - scene.early, "counted in " + took + " ms");
            // Every frame shows a whole number on the way, in order.
            const numbers = c.seen.map(t => Number(t.replace(/[۰-۹]/g, d => "۰۱۲۳۴۵۶۷۸۹".indexOf(d)).replace("٬", "")));
            verify(numbers.some(n => n > 1250 && n < 1300), "frames: " + c.seen);
            for (let i = 1; i < numbers.length; ++i)
                verify(numbers[i] >= numbers[i - 1] && Number.isInteger(numbers[i]), "frames: " + c.seen);
        }

        function test_aNewValueMidwayRunsFromWhatIsShown() {
            const c = createTemporaryObject(counter, scene, { value: 1000 });
            c.value = 2000;
            tryVerify(() => c.shown > 1100 && c.shown < 1900, 520 + scene.slack);
            const from = c.shown;
            c.value = 0;
            wait(30);
            verify(c.shown <= from && c.shown > 0, "shown " + c.shown + " after leaving " + from);
            tryCompare(c, "text", "۰", 520 + scene.slack);
        }

        function test_stillJumps() {
            Motion.overrideStillness(true);
            const c = createTemporaryObject(counter, scene, { value: 1250, format: grouped });
            c.value = 1300;
            compare(c.text, "۱٬۳۰۰");
            verify(!c.counting);
        }

        // Made while still, it counts again once motion is back.
        function test_movesAgainAfterStillness() {
            Motion.overrideStillness(true);
            const c = createTemporaryObject(counter, scene, { value: 10 });
            Motion.overrideStillness(false);
            c.value = 500;
            verify(c.counting);
            tryCompare(c, "text", "۵۰۰", 520 + scene.slack);
        }

        // Numbers of the same length take the same width, whatever digits
        // they show: the layout around a counter never jitters.
        function test_widthFollowsOnlyTheLength_data() {
            return [
                { tag: "body", style: Theme.text.bodyLarge },
                { tag: "display", style: Theme.text.displayLarge },
            ];
        }
        function test_widthFollowsOnlyTheLength(data) {
            Motion.overrideStillness(true);
            const c = createTemporaryObject(counter, scene, { value: 1111, format: grouped, textStyle: data.style });
            const width = c.implicitWidth;
            metrics.font = c.font;
            metrics.text = c.text;
            verify(width >= metrics.advanceWidth, width + " holds " + metrics.advanceWidth);
            for (const n of [2222, 4705, 8888, 9999, 1000]) {
                c.value = n;
                compare(c.implicitWidth, width, "at " + c.text);
            }
            c.value = 11111;
            verify(c.implicitWidth > width);
        }
    }

    TestCase {
        name: "VMoneyCountUp"
        when: windowShown

        function init() { Motion.overrideStillness(false); }
        function cleanupTestCase() { Motion.overrideStillness(false); }

        function test_showsTomans_data() {
            return [
                { tag: "half a toman rounds up", rials: 125005, text: "۱۲٬۵۰۱ تومان" },
                { tag: "below half rounds down", rials: 125004, text: "۱۲٬۵۰۰ تومان" },
                { tag: "negative half rounds away", rials: -15, text: "\u2212۲ تومان" },
                { tag: "zero", rials: 0, text: "۰ تومان" },
                { tag: "millions", rials: 12345678900, text: "۱٬۲۳۴٬۵۶۷٬۸۹۰ تومان" },
            ];
        }
        function test_showsTomans(data) {
            const m = createTemporaryObject(money, scene, { amount: data.rials });
            compare(m.text, data.text);
            compare(m.value, KitFormat.tomans(data.rials));
        }

        function test_countsInTomans() {
            const m = createTemporaryObject(money, scene, { amount: 100000 });
            compare(m.text, "۱۰٬۰۰۰ تومان");
            m.amount = 200000;
            tryVerify(() => m.shown > 10000 && m.shown < 20000, 520 + scene.slack);
            verify(/^[۰-۹٬]+ تومان$/.test(m.text), m.text);
            tryCompare(m, "text", "۲۰٬۰۰۰ تومان", 520 + scene.slack);
        }
    }
}
