import QtQuick
import QtTest
import Pelmora.Kit

// VRefresh and VRefreshAction: the pull, the action, F5 and Ctrl+R start
// one and the same refresh; a trigger while it runs starts nothing; a
// failure still clears the busy state.
Item {
    id: scene
    width: 400
    height: 500

    property int runs: 0
    property var settle: null  // { resolve, reject } of the refresh in flight

    VRefresh {
        id: page
        anchors.fill: parent
        flickable: list
        refresh: () => new Promise((resolve, reject) => {
            scene.runs++;
            scene.settle = { resolve: resolve, reject: reject };
        })

        VRefreshAction {
            id: action
            x: 8; y: 8
            busy: page.refreshing
            action: () => page.trigger()
        }
        Flickable {
            id: list
            y: 60
            width: parent.width
            height: parent.height - 60
            contentHeight: 100
            boundsBehavior: Flickable.DragOverBounds
            Rectangle { width: 400; height: 100; color: "gray" }
        }
    }

    TestCase {
        name: "VRefresh"
        when: windowShown

        function init() {
            scene.runs = 0;
            page.forceActiveFocus();
        }
        function cleanup() {
            if (page.refreshing)
                scene.settle.resolve();
            tryCompare(page, "refreshing", false);
        }

        readonly property var triggers: ({
            pull: () => mouseDrag(list, 200, 20, 0, 240, Qt.LeftButton, Qt.NoModifier, 20),
            action: () => mouseClick(action),
            f5: () => keyClick(Qt.Key_F5),
            ctrlR: () => keyClick(Qt.Key_R, Qt.ControlModifier),
        })

        function test_everyTriggerSharesOneRun_data() {
            return Object.keys(triggers).map(name => ({ tag: name, first: name }));
        }
        function test_everyTriggerSharesOneRun(data) {
            triggers[data.first]();
            tryCompare(scene, "runs", 1);
            verify(page.refreshing);
            verify(action.busy);
            verify(!action.enabled);
            for (const name of Object.keys(triggers))
                triggers[name]();
            wait(50);
            compare(scene.runs, 1);
            scene.settle.resolve();
            tryCompare(page, "refreshing", false);
            verify(action.enabled);
            // Once it has ended, the next trigger starts a new run.
            triggers[data.first]();
            tryCompare(scene, "runs", 2);
        }

        function test_failureClearsBusyThenReachesTheCaller() {
            let seen = null;
            page.run().catch(failure => { seen = { failure: failure, refreshing: page.refreshing }; });
            verify(page.refreshing);
            scene.settle.reject("offline");
            tryVerify(() => seen !== null);
            compare(seen.failure, "offline");
            compare(seen.refreshing, false);
            verify(action.enabled);
            keyClick(Qt.Key_F5);
            compare(scene.runs, 2);
        }

        function test_endAfterThePageIsGoneTouchesNothing_data() {
            return [{ tag: "succeeded", ok: true }, { tag: "failed", ok: false }];
        }
        function test_endAfterThePageIsGoneTouchesNothing(data) {
            failOnWarning(/.*/);
            let settle = null;
            const gone = Qt.createQmlObject("import Pelmora.Kit; VRefresh {}", scene);
            gone.refresh = () => new Promise((resolve, reject) => { settle = { resolve, reject }; });
            let ended = false;
            gone.run().then(() => { ended = true; }, () => { ended = true; });
            gone.destroy();
            wait(0);
            if (data.ok)
                settle.resolve();
            else
                settle.reject("offline");
            tryVerify(() => ended);
            page.forceActiveFocus();
        }

        function test_synchronousFailureClearsBusy() {
            const saved = page.refresh;
            page.refresh = () => { throw new Error("boom"); };
            let failed = false;
            page.run().catch(() => { failed = true; });
            compare(page.refreshing, false);
            tryVerify(() => failed);
            page.refresh = saved;
        }
    }
}
