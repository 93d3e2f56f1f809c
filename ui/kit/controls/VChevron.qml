import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// The arrow at the end of a row that opens another screen: a rounded
// chevron in inkMuted pointing toward the end side, so left in a
// right-to-left layout and right in a left-to-right one.
VIcon {
    /// True when the layout in force runs right to left.
    readonly property bool rightToLeft: LayoutMirroring.enabled

    size: 20
    name: rightToLeft ? "chevron_left" : "chevron_right"
    color: Theme.colors.inkMuted
}
