import QtQuick
import QtTest
import Pelmora.Kit

// AsyncView: loading shows the placeholder, data the content, an error
// without data the error view, and a failed reload over older data the
// stale banner above that data, not the error view.
Item {
    id: scene
    width: 420
    height: 700

    property int retries: 0

    AsyncView {
        id: view
        width: 400
        retry: () => { scene.retries++; view.value.reload(); }
        builder: Text {
            required property var modelData
            objectName: "content"
            text: "محتوا: " + modelData
        }
    }

    TestCase {
        name: "AsyncView"
        when: windowShown

        function init() {
            scene.retries = 0;
            view.value = Qt.createQmlObject("import Pelmora.Kit; AsyncValue {}", view);
        }
        function cleanup() {
            const old = view.value;
            view.value = null;
            old.destroy();
        }

        // The visible items under `item`, depth first.
        function shown(item, out) {
            out = out || [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (!child.visible)
                    continue;
                out.push(child);
                shown(child, out);
            }
            return out;
        }
        function shownText(text) {
            return shown(view).find(item => item.text === text);
        }
        function content() {
            return shown(view).find(item => item.objectName === "content");
        }
        function hasSkeleton() {
            return shown(view).some(item => item.pulsing !== undefined);
        }

        function test_states_data() {
            return [
                { tag: "loading", steps: [], content: undefined, stale: false, error: undefined, skeleton: true },
                { tag: "data", steps: [v => v.succeed("الف")], content: "محتوا: الف", stale: false, error: undefined, skeleton: false },
                { tag: "error", steps: [v => v.fail("سرور پاسخ نداد")], content: undefined, stale: false, error: "سرور پاسخ نداد", skeleton: false },
                { tag: "error not from the service", steps: [v => v.fail()], content: undefined, stale: false, error: FeedbackTexts.somethingWentWrong, skeleton: false },
                { tag: "reload keeps data", steps: [v => v.succeed("الف"), v => v.reload()], content: "محتوا: الف", stale: false, error: undefined, skeleton: false },
                { tag: "data and error", steps: [v => v.succeed("الف"), v => v.reload(), v => v.fail("سرور پاسخ نداد")], content: "محتوا: الف", stale: true, error: undefined, skeleton: false },
                { tag: "retry after an error loads", steps: [v => v.fail(), v => v.reload()], content: undefined, stale: false, error: undefined, skeleton: true },
            ];
        }
        function test_states(data) {
            for (const step of data.steps)
                step(view.value);
            waitForRendering(view);
            compare(content() ? content().text : undefined, data.content);
            compare(shownText(FeedbackTexts.stale) !== undefined, data.stale);
            if (data.error !== undefined)
                verify(shownText(data.error) !== undefined, "the error view shows the message");
            else
                verify(shownText(FeedbackTexts.somethingWentWrong) === undefined
                       && shownText("سرور پاسخ نداد") === undefined, "no error view");
            compare(hasSkeleton(), data.skeleton);
            if (data.stale) {
                const banner = shownText(FeedbackTexts.stale);
                verify(banner.mapToItem(view, 0, 0).y < content().mapToItem(view, 0, 0).y,
                       "the banner sits above the old content");
            }
        }

        function test_retryButtons_data() {
            return [
                { tag: "stale banner", steps: [v => v.succeed("الف"), v => v.fail()] },
                { tag: "error view", steps: [v => v.fail()] },
            ];
        }
        function test_retryButtons(data) {
            for (const step of data.steps)
                step(view.value);
            waitForRendering(view);
            const button = shown(view).find(item => item.text === FeedbackTexts.retry);
            verify(button !== undefined);
            mouseClick(button);
            compare(scene.retries, 1);
            verify(view.value.loading);
        }
    }
}
