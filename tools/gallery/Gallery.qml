import QtQuick
import QtQuick.Controls
import Pelmora.Tokens
import Pelmora.Kit

// Every shared component in its states, one section each, on the page
// colour of the theme in force. Named items (objectName) are where the
// screenshot tests sample colours.
Page {
    id: gallery
    objectName: "gallery"
    background: Rectangle { color: Theme.colors.background }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 32
        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16
        }
    }
}
