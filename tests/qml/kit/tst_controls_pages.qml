import QtQuick
import QtTest
import Pelmora.Kit

// The page frames: a list page stretches its elements to a centred column
// at most 560 wide and asks for a refresh when pulled down far enough, but
// not while one runs; a form page caps its content at 480 and keeps its
// footer button at the bottom.
Item {
    id: scene
    width: 800
    height: 600
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    VListPage {
        id: listPage
        width: 800
        height: 600
        title: "گزارش‌ها"
        VCard { height: 80 }
        VCard { height: 80 }
    }

    SignalSpy { id: pulls; target: listPage; signalName: "refreshRequested" }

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
            listPage.refreshing = false;
            pulls.clear();
        }

        function test_listColumnIsCentredAndCapped() {
            const card = listPage.list.contentItem.children[0].children[0];
            compare(card.width, 560);
            fuzzyCompare(card.mapToItem(listPage, 0, 0).x, (800 - 560) / 2, 0.5);
        }

        function test_pullAsksForARefresh_data() {
            return [{ tag: "idle", refreshing: false, pulls: 1 },
                    { tag: "refreshing", refreshing: true, pulls: 0 }];
        }
        function test_pullAsksForARefresh(data) {
            listPage.refreshing = data.refreshing;
            const list = listPage.list;
            mousePress(list, 400, 100);
            for (let y = 110; y <= 400; y += 10)
                mouseMove(list, 400, y, 10);
            mouseRelease(list, 400, 400);
            compare(pulls.count, data.pulls);
            tryCompare(list, "contentY", 0, 2000);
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
