import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// The frame of a list screen: an app bar (the title centred; at its end the
// `actions`, then the `refreshControl`) over a list that is always
// scrollable, so a pull works even when the content is short. Inside it one
// column, centred and at most 560 wide, spaced 16 at the sides, 12 at the
// top and `bottomPadding` at the bottom; its elements are stretched to the
// column's width. Pulling the list down past `pullThreshold` while not
// `refreshing` emits `refreshRequested`, as does the page's refresh control.
// The `floatingAction` floats over the list at the bottom end corner.
Item {
    id: root

    default property alias content: column.data
    property string title: ""
    /// App-bar actions at the end side, before the refresh control.
    property alias actions: actionsRow.data
    /// The refresh control at the very end of the app bar.
    property Item refreshControl: null
    property Item floatingAction: null
    property real bottomPadding: 32
    /// Whether a refresh is running; a pull then starts none.
    property bool refreshing: false
    readonly property real pullThreshold: 72
    readonly property alias list: list

    signal refreshRequested()

    onRefreshControlChanged: if (refreshControl) refreshControl.parent = refreshSlot
    onFloatingActionChanged: if (floatingAction) floatingAction.parent = floatingSlot
    Component.onCompleted: {
        if (refreshControl)
            refreshControl.parent = refreshSlot;
        if (floatingAction)
            floatingAction.parent = floatingSlot;
    }

    Rectangle {
        id: appBar
        anchors.top: parent.top
        width: parent.width
        height: 56
        color: Theme.controls.appBar.background
        z: 1

        Text {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * (endItems.width + Theme.spacing.gap16))
            text: root.title
            color: Theme.controls.appBar.titleColor
            font.family: Theme.fontFamily
            font.pixelSize: Theme.controls.appBar.titleSize * Theme.textScale
            font.weight: Theme.controls.appBar.titleWeight
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: endItems
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.gap8
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.gap4

            Row {
                id: actionsRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.gap4
            }
            Item {
                id: refreshSlot
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }

    Flickable {
        id: list
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        // One pixel taller than the view at least, so it always scrolls.
        contentHeight: Math.max(height + 1, column.implicitHeight + Theme.spacing.pageVertical
                                            + root.bottomPadding)
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        onDraggingChanged: {
            if (!dragging && contentY < -root.pullThreshold && !root.refreshing)
                root.refreshRequested();
        }

        Column {
            id: column
            y: Theme.spacing.pageVertical
            width: Math.min(list.width - 2 * Theme.spacing.pageHorizontal, Theme.spacing.listMaxWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.gap12
            onChildrenChanged: stretch()
            onWidthChanged: stretch()
            function stretch() {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = width;
            }
        }
    }

    // The pull indicator, above the list while it is pulled or refreshing.
    VSpinner {
        anchors.horizontalCenter: parent.horizontalCenter
        y: appBar.height + Math.min(Math.max(-list.contentY, 0), root.pullThreshold) / 2
        size: 24
        strokeWidth: 2.5
        color: Theme.colors.accentInk
        visible: root.refreshing || list.contentY < 0
        opacity: root.refreshing ? 1 : Math.min(1, -list.contentY / root.pullThreshold)
    }

    Item {
        id: floatingSlot
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing.gap16
        width: childrenRect.width
        height: childrenRect.height
    }
}
