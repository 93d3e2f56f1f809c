import QtQuick
import QtQuick.Controls
import Pelmora.Tokens

// Every shared component in its states, one section each, on the page
// colour of the theme in force. Named items (objectName) are where the
// screenshot tests sample colours.
Page {
    id: gallery
    objectName: "gallery"
    background: Rectangle {
        objectName: "gallery.page"
        color: Theme.colors.background
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 2 * Theme.spacing.pageVertical
        Column {
            id: column
            x: Theme.spacing.pageHorizontal
            y: Theme.spacing.pageVertical
            width: parent.width - 2 * Theme.spacing.pageHorizontal
            spacing: Theme.spacing.gap8

            GalleryControls {
                width: parent.width
            }
            GalleryFeedback {
                width: parent.width
            }
            GalleryMotion {
                width: parent.width
            }
        }
    }
}
