#pragma once

#include "features/connection/visuals/backdrop_drawing.h"
#include "features/connection/visuals/qml/animated_painted_item.h"
#include "features/connection/visuals/visual_timelines.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// The soft coloured backdrop of the home screen: three blobs in the
/// phase's colour (and the info colour) that blend to a new phase over
/// 520 ms and drift slowly while connected. Fill the screen with it,
/// behind the content.
class ConnectionBackdrop : public pelmora::qml::AnimatedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// The phase, as the values of ConnectionPhase in Pelmora.Connection.
    Q_PROPERTY(int phase READ phase WRITE setPhase NOTIFY phaseChanged)
    /// Reduced motion.
    Q_PROPERTY(bool stillness READ stillness WRITE setStillness NOTIFY stillnessChanged)
    Q_PROPERTY(QColor inkMutedColor READ inkMutedColor WRITE setInkMutedColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor dangerColor READ dangerColor WRITE setDangerColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor infoColor READ infoColor WRITE setInfoColor NOTIFY paletteChanged)
public:
    explicit ConnectionBackdrop(QQuickItem* parent = nullptr);

    int phase() const { return int(m_phase); }
    void setPhase(int phase);
    bool stillness() const { return m_still; }
    void setStillness(bool still);

    QColor inkMutedColor() const { return m_palette.inkMuted; }
    void setInkMutedColor(const QColor& c) { setColour(&VisualPalette::inkMuted, c); }
    QColor dangerColor() const { return m_palette.danger; }
    void setDangerColor(const QColor& c) { setColour(&VisualPalette::danger, c); }
    QColor infoColor() const { return m_palette.info; }
    void setInfoColor(const QColor& c) { setColour(&VisualPalette::info, c); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void phaseChanged();
    void stillnessChanged();
    void paletteChanged();

protected:
    bool recompute(qint64 now) override;
    bool movingAt(qint64 now) const override;
    void componentComplete() override;

private:
    void setColour(QColor VisualPalette::*role, const QColor& colour);

    ConnectionPhase m_phase = ConnectionPhase::off;
    bool m_still = false;
    VisualPalette m_palette;
    BackdropTimeline m_timeline{0};
    BackdropDrawing m_drawing;
};

} // namespace pelmora::qml
