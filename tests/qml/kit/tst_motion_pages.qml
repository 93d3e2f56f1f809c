import QtQuick
import QtQuick.Controls
import QtTest
import Pelmora.Kit

// VPageTransitions: 320 ms; the incoming page fades in from 10 % of the
// width on the reading side's start (left when right to left), the covered
// page moves 4.5 % the other way; going back reverses both.
Item {
    id: scene
    width: 800
    height: 400
    // As the application's window: right to left throughout.
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    readonly property int slack: 1000

    StackView {
        id: rtlStack
        x: 0; width: 400; height: 200
        VPageTransitions { id: rtlMoves; view: rtlStack }
        pushEnter: rtlMoves.pushEnter
        pushExit: rtlMoves.pushExit
        popEnter: rtlMoves.popEnter
        popExit: rtlMoves.popExit
        replaceEnter: rtlMoves.replaceEnter
        replaceExit: rtlMoves.replaceExit
    }
    StackView {
        id: ltrStack
        x: 400; width: 400; height: 200
        locale: Qt.locale("en_US")
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        VPageTransitions { id: ltrMoves; view: ltrStack }
        pushEnter: ltrMoves.pushEnter
        pushExit: ltrMoves.pushExit
        popEnter: ltrMoves.popEnter
        popExit: ltrMoves.popExit
        replaceEnter: ltrMoves.replaceEnter
        replaceExit: ltrMoves.replaceExit
    }

    Component {
        id: page
        Rectangle {
            color: "teal"
            property var xs: []
            property var opacities: []
            onXChanged: xs.push(x)
            onOpacityChanged: opacities.push(opacity)
        }
    }

    TestCase {
        name: "VPageTransitions"
        when: windowShown

        function init() { Motion.overrideStillness(false); }
        function cleanup() {
            rtlStack.clear(StackView.Immediate);
            ltrStack.clear(StackView.Immediate);
        }
        function cleanupTestCase() { Motion.overrideStillness(false); }

        function test_directionFollowsTheView() {
            verify(rtlStack.mirrored && rtlMoves.rightToLeft);
            verify(!ltrStack.mirrored && !ltrMoves.rightToLeft);
        }

        // `incoming` and `covered` give the sign of the side each page
        // starts from or moves to: -1 left, +1 right.
        function test_moves_data() {
            return [
                { tag: "right to left, push", rtl: true, op: "push", incoming: -1, covered: 1 },
                { tag: "left to right, push", rtl: false, op: "push", incoming: 1, covered: -1 },
                { tag: "right to left, replace", rtl: true, op: "replace", incoming: -1, covered: 1 },
                { tag: "left to right, replace", rtl: false, op: "replace", incoming: 1, covered: -1 },
                // Back: the leaving page returns toward where it came from,
                // the page beneath comes back from where it was pushed to.
                { tag: "right to left, pop", rtl: true, op: "pop", incoming: 1, covered: -1 },
                { tag: "left to right, pop", rtl: false, op: "pop", incoming: -1, covered: 1 },
            ];
        }
        function test_moves(data) {
            const stack = data.rtl ? rtlStack : ltrStack;
            const first = page.createObject(null);
            const second = page.createObject(null);
            stack.push(first, {}, StackView.Immediate);
            if (data.op === "pop")
                stack.push(second, {}, StackView.Immediate);
            // The page coming in and the one it covers or uncovers.
            const arriving = data.op === "pop" ? first : second;
            const leaving = data.op === "pop" ? second : first;
            arriving.xs = []; arriving.opacities = [];
            leaving.xs = []; leaving.opacities = [];
            // A covered page waits where the push left it.
            if (data.op === "pop")
                fuzzyCompare(arriving.x, data.incoming * 0.045 * stack.width, 0.5);
            const began = Date.now();
            if (data.op === "push")
                stack.push(second);
            else if (data.op === "replace")
                stack.replace(second);
            else
                stack.pop();
            verify(stack.busy);
            tryVerify(() => !stack.busy, 320 + scene.slack);
            const took = Date.now() - began;
            verify(took >= 300, "moved for " + took + " ms");

            const w = stack.width;
            if (data.op === "pop") {
                verify(arriving.xs.every(x => x * data.incoming >= -0.5), "arriving at " + arriving.xs);
                // The leaving page fades out toward 10 % on the `covered` side.
                verify(leaving.xs.some(x => x * data.covered >= 0.09 * w), "leaving at " + leaving.xs);
                verify(leaving.xs.every(x => x * data.covered >= -0.5), "leaving at " + leaving.xs);
                compare(leaving.opacities[leaving.opacities.length - 1], 0);
            } else {
                // The incoming page starts 10 % of the width off its place,
                // on the `incoming` side, and fades in from nothing.
                fuzzyCompare(arriving.xs[0], data.incoming * 0.1 * w, 0.5);
                verify(arriving.xs.every(x => x * data.incoming >= -0.5), "arriving at " + arriving.xs);
                compare(arriving.opacities[0], 0);
                // The covered page moves 4.5 % to the other side.
                verify(leaving.xs.every(x => x * data.covered >= -0.5), "leaving at " + leaving.xs);
                fuzzyCompare(leaving.xs[leaving.xs.length - 1], data.covered * 0.045 * w, 0.5);
            }
            compare(arriving.x, 0);
            compare(arriving.opacity, 1);
            verify(arriving.xs.length > 2, "frames: " + arriving.xs);
            first.destroy();
            second.destroy();
        }

        function test_stillPagesSwapAtOnce_data() {
            return [{ tag: "right to left", rtl: true }, { tag: "left to right", rtl: false }];
        }
        function test_stillPagesSwapAtOnce(data) {
            Motion.overrideStillness(true);
            const stack = data.rtl ? rtlStack : ltrStack;
            stack.push(page, {}, StackView.Immediate);
            const second = stack.push(page);
            tryVerify(() => !stack.busy, 100);
            compare(second.x, 0);
            compare(second.opacity, 1);
            verify(second.xs.every(x => x === 0 || Math.abs(x) > 0.09 * stack.width));
        }
    }
}
