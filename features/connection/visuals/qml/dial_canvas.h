#pragma once

#include "features/connection/visuals/dial_drawing.h"
#include "features/connection/visuals/qml/animated_painted_item.h"
#include "features/connection/visuals/visual_timelines.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// The connect button's drawing without its glyph: rings, ripples, dial,
/// halo, disc and rim, for a button `buttonSize` wide, centred in the item.
/// The drawing reaches beyond the button (ripples and halo), so the item's
/// implicit size is the square that holds all of it. `glyph` and
/// `glyphColor` say which icon the button shows above it (ConnectDial
/// layers it).
class DialCanvas : public pelmora::qml::AnimatedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// The phase, as the values of ConnectionPhase in Pelmora.Connection.
    Q_PROPERTY(int phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY pressedChanged)
    /// Reduced motion.
    Q_PROPERTY(bool stillness READ stillness WRITE setStillness NOTIFY stillnessChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(qreal buttonSize READ buttonSize WRITE setButtonSize NOTIFY buttonSizeChanged)
    Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY paletteChanged)
    /// The glyph's colour on the connected disc (the palette's onAccent;
    /// QML reads a property named on… as a signal handler).
    Q_PROPERTY(QColor accentGlyphColor READ accentGlyphColor WRITE setAccentGlyphColor NOTIFY
                   paletteChanged)
    Q_PROPERTY(
        QColor accentInkColor READ accentInkColor WRITE setAccentInkColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor inkMutedColor READ inkMutedColor WRITE setInkMutedColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor surfaceColor READ surfaceColor WRITE setSurfaceColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor dangerColor READ dangerColor WRITE setDangerColor NOTIFY paletteChanged)
    /// The icon font's ligature name of the glyph the button shows.
    Q_PROPERTY(QString glyph READ glyph NOTIFY glyphChanged)
    Q_PROPERTY(QColor glyphColor READ glyphColor NOTIFY glyphChanged)
public:
    explicit DialCanvas(QQuickItem* parent = nullptr);

    int phase() const { return int(m_phase); }
    void setPhase(int phase);
    bool pressed() const { return m_pressed; }
    void setPressed(bool pressed);
    bool stillness() const { return m_still; }
    void setStillness(bool still);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal buttonSize() const { return m_buttonSize; }
    void setButtonSize(qreal size);

    QColor accentColor() const { return m_palette.accent; }
    void setAccentColor(const QColor& c) { setColour(&VisualPalette::accent, c); }
    QColor accentGlyphColor() const { return m_palette.onAccent; }
    void setAccentGlyphColor(const QColor& c) { setColour(&VisualPalette::onAccent, c); }
    QColor accentInkColor() const { return m_palette.accentInk; }
    void setAccentInkColor(const QColor& c) { setColour(&VisualPalette::accentInk, c); }
    QColor inkColor() const { return m_palette.ink; }
    void setInkColor(const QColor& c) { setColour(&VisualPalette::ink, c); }
    QColor inkMutedColor() const { return m_palette.inkMuted; }
    void setInkMutedColor(const QColor& c) { setColour(&VisualPalette::inkMuted, c); }
    QColor surfaceColor() const { return m_palette.surface; }
    void setSurfaceColor(const QColor& c) { setColour(&VisualPalette::surface, c); }
    QColor dangerColor() const { return m_palette.danger; }
    void setDangerColor(const QColor& c) { setColour(&VisualPalette::danger, c); }

    QString glyph() const;
    QColor glyphColor() const { return m_drawing.glyphColour; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void phaseChanged();
    void pressedChanged();
    void stillnessChanged();
    void darkChanged();
    void buttonSizeChanged();
    void paletteChanged();
    void glyphChanged();

protected:
    bool recompute(qint64 now) override;
    bool movingAt(qint64 now) const override;
    void componentComplete() override;

private:
    void setColour(QColor VisualPalette::*role, const QColor& colour);
    void updateImplicitSize();

    ConnectionPhase m_phase = ConnectionPhase::off;
    bool m_pressed = false;
    bool m_still = false;
    bool m_dark = true;
    qreal m_buttonSize = 208;
    VisualPalette m_palette;
    DialTimeline m_timeline{0};
    DialDrawing m_drawing;
};

} // namespace pelmora::qml
