import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// The frame of a list screen, wrapped whole in one VRefresh: the pull on the
// list, the app bar's refresh action and F5 / Ctrl+R all start the same
// `refresh` (an asynchronous action: a function that may return a promise).
// An app bar (the title centred; at its end the `actions`, then the refresh
// action) over a list that is always scrollable, so a pull works even when
// the content is short. Inside it one column, centred and at most 560 wide,
// spaced 16 at the sides, 12 at the top and `bottomPadding` at the bottom;
// its elements are stretched to the column's width and, when `animate`,
// enter one after another. The `floatingAction` floats over the list at the
// bottom end corner; a `footer` (stretched to the page's width) stays under
// the list, which ends above it. `bottomInset` keeps both clear of what
// floats over the page's bottom edge (the shell's tab bar).
VRefresh {
    id: root

    default property alias content: column.blocks
    property string title: ""
    /// App-bar actions at the end side, before the refresh action.
    property alias actions: actionsRow.data
    property Item floatingAction: null
    property Item footer: null
    /// Room at the bottom edge that the footer and the floating action
    /// leave free.
    property real bottomInset: 0
    property real bottomPadding: 32
    /// Called by the back button at the start of the app bar; none hides
    /// the button (a tab's root has nowhere to go back to).
    property var back: null
    /// Whether the elements enter one after another.
    property bool animate: true
    readonly property alias list: list

    flickable: list

    function placeFooter() {
        if (!footer)
            return;
        footer.parent = footerSlot;
        footer.width = Qt.binding(() => footerSlot.width);
    }

    onFloatingActionChanged: if (floatingAction) floatingAction.parent = floatingSlot
    onFooterChanged: placeFooter()
    Component.onCompleted: {
        if (floatingAction)
            floatingAction.parent = floatingSlot;
        placeFooter();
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
            width: Math.min(implicitWidth, parent.width - 2 * (Math.max(endItems.width, backButton.visible ? backButton.width : 0) + Theme.spacing.gap16))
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
        VPressable {
            id: backButton
            objectName: "listPage.back"
            visible: typeof root.back === "function"
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing.gap8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            semanticLabel: FeedbackTexts.back
            action: visible ? function () {
                root.back.call(null);
            } : null
            VIcon {
                anchors.centerIn: parent
                // Back points to the start of the reading direction.
                name: root.LayoutMirroring.enabled ? "arrow_forward" : "arrow_back"
                size: 24
                color: Theme.controls.appBar.titleColor
            }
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
            VRefreshAction {
                id: refreshAction
                objectName: "listPage.refreshAction"
                // A page with nothing to refresh offers no refresh.
                visible: typeof root.refresh === "function"
                anchors.verticalCenter: parent.verticalCenter
                busy: root.refreshing
                action: () => root.trigger()
            }
        }
    }

    Flickable {
        id: list
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footerSlot.top
        contentWidth: width
        // One pixel taller than the view at least, so it always scrolls.
        contentHeight: Math.max(height + 1, column.implicitHeight + Theme.spacing.pageVertical
                                            + root.bottomPadding)
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        VEntranceColumn {
            id: column
            y: Theme.spacing.pageVertical
            width: Math.min(list.width - 2 * Theme.spacing.pageHorizontal, Theme.spacing.listMaxWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.gap12
            animate: root.animate
        }
    }

    Item {
        id: footerSlot
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.bottomInset
        height: root.footer && root.footer.visible ? root.footer.height : 0
    }

    Item {
        id: floatingSlot
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing.gap16
        anchors.bottomMargin: Theme.spacing.gap16 + root.bottomInset
        width: childrenRect.width
        height: childrenRect.height
    }
}
