import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// One icon of the kit's rounded outline set, drawn by its ligature name
// ("chevron_left", "check_circle") in the bundled icon font. A square of
// `size`; decorative, so assistive technology skips it.
Text {
    id: root

    /// The glyph's ligature name.
    property string name: ""
    property real size: 24

    text: name
    color: Theme.colors.ink
    font.family: IconFont.family
    font.pixelSize: size
    font.weight: Font.Normal
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
    textFormat: Text.PlainText
    Accessible.ignored: true
}
