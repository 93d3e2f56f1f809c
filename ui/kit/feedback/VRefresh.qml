import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// One refresh for a page: the pull on `flickable`, the refresh action
// (bind a VRefreshAction to `refreshing` and `run`) and the F5 and Ctrl+R
// keys all start the same operation, `run()`. While it runs, every further
// trigger is ignored; when it ends, succeeded or failed, `refreshing` clears.
// The page takes keyboard focus when it opens so the keys work at once.
FocusScope {
    id: root

    default property alias content: holder.data
    /// The asynchronous action: a function that returns a promise (or
    /// anything with `then`), or finishes before it returns.
    property var refresh: null
    /// The list that is pulled; it must be able to overshoot its top
    /// (Flickable.DragOverBounds), even when its content is short.
    property Flickable flickable: null
    /// How far the list must be pulled past its top to start a refresh.
    property real pullThreshold: 72
    readonly property bool refreshing: own.busy
    /// How far the list is pulled past its top, 0 when it is not.
    readonly property real pull: flickable ? Math.max(0, -flickable.verticalOvershoot) : 0

    QtObject {
        id: own
        property bool busy: false
        /// The running refresh began with a pull: the indicator stays.
        property bool pulled: false
        // Shared with every run in flight; cleared when the page goes, so a
        // run that ends afterwards touches nothing.
        property var life: ({ alive: true })
    }

    focus: true
    Component.onCompleted: forceActiveFocus()
    Component.onDestruction: own.life.alive = false

    /// The refresh operation. Returns nothing when a refresh is already
    /// running; otherwise a promise that settles after `refreshing` has
    /// cleared, rejected with the action's failure when it failed.
    function run() {
        if (own.busy)
            return undefined;
        own.busy = true;
        const life = own.life;
        const done = () => {
            if (life.alive) {
                own.busy = false;
                own.pulled = false;
            }
        };
        let result;
        try {
            result = typeof root.refresh === "function" ? root.refresh.call(null) : undefined;
        } catch (failure) {
            done();
            return Promise.reject(failure);
        }
        if (result && typeof result.then === "function") {
            return new Promise((resolve, reject) => {
                result.then(value => { done(); resolve(value); },
                            failure => { done(); reject(failure); });
            });
        }
        done();
        return Promise.resolve(result);
    }

    /// Starts the operation for a gesture or a key; the failure is the
    /// action's own to report, so it goes no further.
    function trigger() {
        const running = run();
        if (running)
            running.catch(() => {});
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_F5 || (event.key === Qt.Key_R
                && (event.modifiers & Qt.ControlModifier))) {
            event.accepted = true;
            root.trigger();
        }
    }

    Connections {
        target: root.flickable
        function onDragEnded() {
            if (root.pull >= root.pullThreshold && !own.busy) {
                own.pulled = true;
                root.trigger();
            }
        }
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    // The pull indicator: grows with the pull and turns while the refresh
    // the pull started runs.
    VSpinner {
        readonly property real progress: Math.min(1, root.pull / root.pullThreshold)
        readonly property real drop: own.pulled ? root.pullThreshold
                                                : Math.min(root.pull, root.pullThreshold)
        anchors.horizontalCenter: parent.horizontalCenter
        y: (root.flickable ? root.flickable.y : 0) + (drop - height) / 2
        size: 28
        visible: own.pulled || progress > 0
        opacity: own.pulled ? 1 : progress
        sweep: own.pulled ? 0.75 : 0.75 * progress
        running: own.pulled
        color: Theme.colors.accentInk
        strokeWidth: 2.5
    }
}
