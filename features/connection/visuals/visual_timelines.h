#pragma once

#include "features/connection/visuals/backdrop_drawing.h"
#include "features/connection/visuals/connection_clocks.h"
#include "features/connection/visuals/dial_drawing.h"

namespace pelmora {

/// The connect button over time: its inputs as they change (phase,
/// stillness, press, brightness, palette) and its clocks, giving the
/// drawing's inputs for any moment. A phase change during a settle blends
/// on from the colours shown at that moment, so the colour never jumps.
class DialTimeline {
public:
    /// Settled in `phase` at `now`: nothing to blend from.
    DialTimeline(qint64 now, ConnectionPhase phase = ConnectionPhase::off, bool still = false,
                 const VisualPalette& palette = {});

    void setPhase(ConnectionPhase phase, qint64 now);
    void setStill(bool still, qint64 now);
    void setPressed(bool pressed, qint64 now);
    void setDark(bool dark) { m_dark = dark; }
    void setPalette(const VisualPalette& palette, qint64 now);

    ConnectionPhase phase() const { return m_clocks.phase(); }
    const VisualPalette& palette() const { return m_palette; }
    DialInputs inputsAt(qint64 now) const;
    bool movingAt(qint64 now) const { return m_clocks.movingAt(now); }

private:
    DialClocks m_clocks;
    VisualPalette m_palette;
    PhaseLook m_from;
    bool m_dark = true;
};

/// The backdrop over time, in the same way as DialTimeline.
class BackdropTimeline {
public:
    BackdropTimeline(qint64 now, ConnectionPhase phase = ConnectionPhase::off, bool still = false,
                     const VisualPalette& palette = {});

    void setPhase(ConnectionPhase phase, qint64 now);
    void setStill(bool still, qint64 now);
    void setPalette(const VisualPalette& palette, qint64 now);

    ConnectionPhase phase() const { return m_clocks.phase(); }
    const VisualPalette& palette() const { return m_palette; }
    BackdropInputs inputsAt(qint64 now) const;
    bool movingAt(qint64 now) const { return m_clocks.movingAt(now); }

private:
    BackdropClocks m_clocks;
    VisualPalette m_palette;
    PhaseLook m_from;
    bool m_still = false;
};

} // namespace pelmora
