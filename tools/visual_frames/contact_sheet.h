#pragma once

#include "features/connection/visuals/phase_look.h"

#include <QImage>
#include <QString>

namespace pelmora::tools {

/// A contact sheet of the connection visuals in one palette: a row of
/// eight frames for each phase and each blend between phases (the connect
/// button as a 208-pixel button, on the page background), and a row of
/// backdrops. `iconFamily` draws the glyphs; `dark` picks the theme's
/// brightness.
QImage contactSheet(const VisualPalette& palette, const QColor& page, const QColor& label,
                    bool dark, const QString& iconFamily);

} // namespace pelmora::tools
