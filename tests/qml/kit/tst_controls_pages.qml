import QtQuick
import QtTest
import Pelmora.Kit

// The page frames: a list page stretches its elements to a centred column
// at most 560 wide and starts its refresh when pulled down far enough, but
// not while one runs; a form page caps its content at 480 and keeps its
// footer button at the bottom.
Item {
    id: scene
    width: 800
    height: 600
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property int runs: 0
    property var finish: null

    VListPage {
        id: listPage
        width: 800
        height: 600
        title: "گزارش‌ها"
        refresh: () => {
            scene.runs++;
            return new Promise(resolve => { scene.finish = resolve; });
        }
        VCard { objectName: "listPage.card"; height: 80 }
        VCard { height: 80 }
    }

    Component {
        id: formPage
        VPage {
            width: 800
            height: 600
            footer: VButton { label: "ادامه"; action: () => {} }
            Rectangle { width: parent.width; height: 100 }
        }
    }

    TestCase {
        name: "ControlsPages"
        when: windowShown

        function init() {
            if (scene.finish)
                scene.finish();
            scene.finish = null;
            tryCompare(listPage, "refreshing", false);
            scene.runs = 0;
        }

        function test_listColumnIsCentredAndCapped() {
            const card = findChild(listPage.list.contentItem, "listPage.card");
            compare(card.width, 560);
            fuzzyCompare(card.mapToItem(listPage, 0, 0).x, (800 - 560) / 2, 0.5);
        }

        function test_pullStartsTheRefresh_data() {
            return [{ tag: "idle", running: false, runs: 1 },
                    { tag: "refreshing", running: true, runs: 1 }];
        }
        function test_pullStartsTheRefresh(data) {
            if (data.running)
                listPage.trigger();
            const list = listPage.list;
            mousePress(list, 400, 100);
            for (let y = 110; y <= 400; y += 10)
                mouseMove(list, 400, y, 10);
            mouseRelease(list, 400, 400);
            tryCompare(scene, "runs", data.runs);
            verify(listPage.refreshing);
        }

        function test_theRefreshActionSharesTheRun() {
            const action = findChild(listPage, "listPage.refreshAction");
            verify(action);
            mouseClick(action);
            compare(scene.runs, 1);
            compare(action.busy, true);
            mouseClick(action);
            keyClick(Qt.Key_F5);
            compare(scene.runs, 1);
        }

        function test_formPageCapsContentAndKeepsTheFooterDown() {
            const page = createTemporaryObject(formPage, scene);
            const button = page.footer;
            compare(button.width, 480);
            const bottom = button.mapToItem(page, 0, button.height).y;
            verify(bottom > 600 - 20 && bottom <= 600);
        }
    }
}
