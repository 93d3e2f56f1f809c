import QtQuick
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Tokens

// A modal bottom sheet: a card rising from the bottom edge over a dimmed
// window, at most 560 wide and `heightRatio` of the window high, with a
// drag handle on top. The content (`content`, stretched to the sheet's
// width) scrolls inside the height cap; the `footer` stays below it.
// Escape, a tap outside and a drag of the handle downwards close it;
// `dismiss()` closes it from code. A sheet that must be answered
// (`dismissable` false) closes only from code. Opening and closing slide over the
// small duration (at once with reduced motion).
Popup {
    id: root

    default property alias content: bodyColumn.data
    /// An element kept below the scrolling content (buttons).
    property Item footer: null
    property real heightRatio: 0.8
    /// Escape, a tap outside and the handle close it.
    property bool dismissable: true
    /// How far the handle was dragged down; the sheet follows it.
    readonly property real dragOffset: handleDrag.active ? Math.max(0, handleDrag.translation.y) : 0

    function dismiss() {
        close();
    }

    parent: Overlay.overlay
    width: parent ? Math.min(parent.width, 560) : 360
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height + dragOffset : 0
    height: Math.min(implicitHeight, parent ? parent.height * heightRatio : implicitHeight)
    implicitHeight: handle.height + bodyColumn.implicitHeight + footerSlot.height
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: dismissable ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose

    onFooterChanged: if (footer) footer.parent = footerSlot
    Component.onCompleted: if (footer) footer.parent = footerSlot

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.of(Motion.small) }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.of(Motion.small) }
    }

    Overlay.modal: Rectangle {
        color: Qt.alpha("black", Theme.dark ? 0.55 : 0.35)
    }

    background: Item {
        clip: true
        Rectangle {
            // Only the top corners are round: the lower ones hang below.
            width: parent.width
            height: parent.height + radius
            radius: Theme.radii.sheetTop
            color: Theme.colors.surfaceRaised
            border.color: Theme.colors.hairline
        }
    }

    contentItem: sheetBody

    // Built outside the deferred contentItem, so its ids resolve at once.
    readonly property Column sheetBody: Column {
        id: column
        // The overlay sits outside the window's content, so the program's
        // right-to-left layout is set here again.
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Item {
            id: handle
            objectName: "sheet.handle"
            width: parent.width
            height: 24
            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 4
                radius: 2
                color: Theme.colors.inkMuted
                opacity: 0.5
            }
            DragHandler {
                id: handleDrag
                target: null
                xAxis.enabled: false
                enabled: root.dismissable
                onActiveChanged: if (!active && translation.y > 60) root.close()
            }
        }
        Flickable {
            id: scroller
            width: parent.width
            height: Math.min(bodyColumn.implicitHeight,
                             Math.max(0, root.height - handle.height - footerSlot.height))
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            interactive: contentHeight > height

            Column {
                id: bodyColumn
                width: scroller.width
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i)
                        children[i].width = Qt.binding(() => bodyColumn.width);
                }
            }
        }
        Item {
            id: footerSlot
            width: parent.width
            height: root.footer ? root.footer.implicitHeight : 0
            onWidthChanged: if (root.footer) root.footer.width = width
            onChildrenChanged: if (root.footer) root.footer.width = width
        }
    }
}
