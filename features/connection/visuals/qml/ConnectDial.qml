import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.ConnectionVisuals

// The connect button's drawing, `width` wide (208 on the home screen):
// rings, ripples, dial, halo, disc and rim from DialCanvas, and the glyph
// above them, which fades in while growing from 0.86 when it changes. The
// drawing reaches beyond the item (ripples and halo); do not clip it. It
// takes no input: the button around it handles taps and sets `pressed`.
Item {
    id: root

    /// The phase, as ConnectionPhase of Pelmora.Connection.
    property int phase: 0
    property bool pressed: false
    /// Reduced motion.
    property bool stillness: Motion.still
    property bool dark: Theme.dark
    property color accentColor: Theme.colors.accent
    property color accentGlyphColor: Theme.colors.onAccent
    property color accentInkColor: Theme.colors.accentInk
    property color inkColor: Theme.colors.ink
    property color inkMutedColor: Theme.colors.inkMuted
    property color surfaceColor: Theme.colors.surface
    property color dangerColor: Theme.colors.danger

    /// Whether a clock of the drawing (or the glyph's change) still moves.
    readonly property bool animating: canvas.animating || glyphChange.running
    /// The ligature name of the glyph shown.
    readonly property string glyph: canvas.glyph

    implicitWidth: 208
    implicitHeight: 208
    Accessible.ignored: true

    DialCanvas {
        id: canvas
        anchors.centerIn: parent
        width: canvas.implicitWidth
        height: canvas.implicitHeight
        buttonSize: root.width
        phase: root.phase
        pressed: root.pressed
        stillness: root.stillness
        dark: root.dark
        accentColor: root.accentColor
        accentGlyphColor: root.accentGlyphColor
        accentInkColor: root.accentInkColor
        inkColor: root.inkColor
        inkMutedColor: root.inkMutedColor
        surfaceColor: root.surfaceColor
        dangerColor: root.dangerColor

        // The first glyph shows at once; each later change of glyph fades
        // and grows in.
        property string lastGlyph: ""
        Component.onCompleted: lastGlyph = glyph
        onGlyphChanged: {
            if (lastGlyph !== "" && glyph !== lastGlyph)
                glyphChange.restart();
            lastGlyph = glyph;
        }
    }

    VIcon {
        id: glyphIcon
        objectName: "connectDialGlyph"
        anchors.centerIn: parent
        name: canvas.glyph
        size: root.width * 0.24
        color: canvas.glyphColor
    }

    ParallelAnimation {
        id: glyphChange
        NumberAnimation {
            target: glyphIcon
            property: "opacity"
            from: 0
            to: 1
            duration: root.stillness ? 0 : Motion.of(Motion.small)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.easeOut
        }
        NumberAnimation {
            target: glyphIcon
            property: "scale"
            from: 0.86
            to: 1
            duration: root.stillness ? 0 : Motion.of(Motion.small)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.easeOut
        }
    }
}
