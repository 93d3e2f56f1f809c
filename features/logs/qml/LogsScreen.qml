pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Logs

// The history of DNS questions (/account/logs): a list page titled
// "تاریخچهٔ درخواست‌ها" whose pull, refresh action, keys and retry load the
// history again. It loads when first shown; the asynchronous view shows the
// placeholder, the failure with retry, or the loaded history. Clearing asks
// first; a "yes" clears and then says so, a failure of a switch or of
// clearing shows in a failure snack, while the screen is open.
VListPage {
    id: root
    objectName: "logsScreen"

    title: LogsTexts.title
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    // Clear of the floating tab bar of the shell.
    bottomPadding: 96

    readonly property LogsValue logsValue: LogsValue {}

    /// Loads the history again; the promise settles when the load has ended.
    function reload() {
        QueryLogsController.refresh();
        return new Promise(resolve => {
            const settled = () => {
                if (QueryLogsController.loading)
                    return;
                QueryLogsController.stateChanged.disconnect(settled);
                resolve();
            };
            QueryLogsController.stateChanged.connect(settled);
            settled();
        });
    }

    /// Asks whether the `storedRows` entries stored should all go.
    function askClear(storedRows: int) {
        clearDialog.text = LogsFormat.clearQuestion(storedRows);
        clearDialog.ask();
    }

    Component.onCompleted: QueryLogsController.ensureLoaded()

    Connections {
        target: QueryLogsController
        function onSwitchFailed(message: string) {
            Snacks.showProblem(message);
        }
        function onCleared() {
            Snacks.showNote(LogsTexts.cleared);
        }
        function onClearFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    AsyncView {
        objectName: "logs.view"
        value: root.logsValue.value
        retry: () => root.reload()
        builder: Component {
            LogsContent {
                onClearRequested: storedRows => root.askClear(storedRows)
            }
        }
    }

    VConfirmDialog {
        id: clearDialog
        objectName: "logs.clearDialog"
        title: LogsTexts.clearTitle
        noLabel: LogsTexts.clearNo
        yesLabel: LogsTexts.clearYes
        onAnswered: yes => {
            if (yes)
                QueryLogsController.clear();
        }
    }
}
