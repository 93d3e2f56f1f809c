import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Services

// The monogram of a service or filter category: a `size` square, radius
// 14, filled with its colour at 13 % (6 % when dimmed) and bordered 1 px
// with it at 22 % (10 % when dimmed); inside, the initials (0.32 of the
// size, weight 800) or the glyph (0.5 of the size) in the colour's ink,
// at 45 % when dimmed.
Rectangle {
    id: root

    /// The icon key as sent (a text), or undefined.
    property var iconKey
    property string name: ""
    property real size: 34
    property bool dimmed: false

    readonly property serviceMarkLook look: ServiceMarks.look(root.iconKey, root.name)
    readonly property color tone: ServiceMarks.color(root.iconKey, root.name)
    readonly property color ink: ServiceMarks.ink(root.iconKey, root.name, Theme.dark)

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    radius: Theme.radii.tile
    color: Qt.rgba(tone.r, tone.g, tone.b, dimmed ? 0.06 : 0.13)
    border.width: 1
    border.color: Qt.rgba(tone.r, tone.g, tone.b, dimmed ? 0.10 : 0.22)
    Accessible.ignored: true

    Text {
        objectName: "serviceMark.initials"
        anchors.centerIn: parent
        visible: root.look.glyph === ""
        text: root.look.initials
        color: root.ink
        opacity: root.dimmed ? 0.45 : 1
        font.family: Theme.fontFamily
        font.pixelSize: 0.32 * root.size
        font.weight: Font.ExtraBold
        font.letterSpacing: -0.3
        lineHeight: 1.0
        textFormat: Text.PlainText
    }
    VIcon {
        objectName: "serviceMark.glyph"
        anchors.centerIn: parent
        visible: root.look.glyph !== ""
        name: root.look.glyph
        size: 0.5 * root.size
        color: root.ink
        opacity: root.dimmed ? 0.45 : 1
    }
}
