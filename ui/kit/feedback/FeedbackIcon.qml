import QtQuick
import Pelmora.Tokens

// An icon of the feedback components, named by `iconName` (info,
// checkCircle, error, warning, cloudOff, refresh). Until the kit's icon
// font is in, each name draws a stand-in glyph; this file is the one place
// to switch to the shared icon item.
Text {
    id: root

    property string iconName: "info"
    property real size: 20

    readonly property var glyphs: ({
        info: "ⓘ",
        checkCircle: "✔",
        error: "⊘",
        warning: "⚠",
        cloudOff: "☁",
        refresh: "↻"
    })

    text: glyphs[iconName] ?? ""
    font.family: Theme.fontFamily
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
