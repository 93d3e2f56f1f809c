import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// The frame for content that loads from the service, by these rules in
// order: with data, `builder` shows it, under the stale banner (12 above
// it) when a reload failed beside it; with neither data nor error, the
// `loading` placeholder; with an error and no data, the error view. The
// builder's item receives the data as its `modelData` and is stretched to
// the frame's width.
Item {
    id: root

    /// The content's state.
    property AsyncValue value: null
    /// Turns the data into content; its root declares
    /// `required property var modelData`.
    property Component builder: null
    /// Called by the retry buttons; by default the value reloads.
    property var retry: () => {
        if (root.value)
            root.value.reload();
    }
    /// The placeholder while nothing is there yet.
    property Component loading: SkeletonList {
        count: 3
        blockHeight: 76
    }

    readonly property bool showsData: value !== null && value.phase === AsyncPhase.Data
    readonly property bool showsStale: showsData && value.stale
    readonly property bool showsError: value !== null && value.phase === AsyncPhase.Error
    readonly property bool showsLoading: !showsData && !showsError

    implicitHeight: showsData ? dataColumn.implicitHeight
                  : showsError ? errorView.implicitHeight
                  : placeholder.implicitHeight

    function callRetry() {
        if (typeof root.retry === "function")
            root.retry.call(null);
    }

    Column {
        id: dataColumn
        width: root.width
        visible: root.showsData
        spacing: Theme.spacing.gap12

        StaleBanner {
            width: parent.width
            visible: root.showsStale
            retry: () => root.callRetry()
        }
        Repeater {
            model: root.showsData ? [root.value.data] : []
            delegate: root.builder
            // The content takes the frame's width.
            onItemAdded: (index, item) => item.width = Qt.binding(() => dataColumn.width)
        }
    }

    Loader {
        id: placeholder
        width: root.width
        active: root.showsLoading
        visible: active
        sourceComponent: root.loading
    }

    ErrorView {
        id: errorView
        width: root.width
        visible: root.showsError
        error: root.showsError ? root.value.error : undefined
        retry: () => root.callRetry()
    }
}
