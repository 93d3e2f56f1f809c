/*
 * Turns the stored window size into the size the window opens with, and stores it back.
 * readRemembered accepts the stored pair only when both values are usable, fit supplies the
 * default and clamps to the work area, and minimumFor keeps the minimum within the fitted size.
 */
#include "features/shell/window_geometry.h"

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"

#include <algorithm>
#include <cmath>

namespace pelmora::WindowGeometry {

namespace {

// Missing, NaN, infinite, zero or negative values are all unusable.
bool usable(std::optional<double> dimension) {
    return dimension && std::isfinite(*dimension) && *dimension > 0.0;
}

} // namespace

std::optional<QSizeF> readRemembered(const PreferencesFile& preferences) {
    const std::optional<double> width = preferences.readDouble(PrefKeys::windowWidth);
    const std::optional<double> height = preferences.readDouble(PrefKeys::windowHeight);
    if (!usable(width) || !usable(height))
        return std::nullopt;
    return QSizeF(*width, *height);
}

QSizeF fit(std::optional<QSizeF> size, std::optional<QSizeF> workArea) {
    const QSizeF wanted = size.value_or(defaultSize);
    if (!workArea)
        return wanted;
    // Floored at 1 so a tiny work area still gives a positive limit; e.g. a 1000x700 area with
    // margin 24 gives limits 976x676, so 420x760 fits to 420x676.
    const double limitWidth = std::max(workArea->width() - workAreaMargin, 1.0);
    const double limitHeight = std::max(workArea->height() - workAreaMargin, 1.0);
    return QSizeF(std::min(std::max(wanted.width(), minimumSize.width()), limitWidth),
                  std::min(std::max(wanted.height(), minimumSize.height()), limitHeight));
}

QSizeF minimumFor(QSizeF size) {
    return QSizeF(std::min(minimumSize.width(), size.width()),
                  std::min(minimumSize.height(), size.height()));
}

void remember(PreferencesFile& preferences, QSizeF size) {
    preferences.setDouble(PrefKeys::windowWidth, size.width());
    preferences.setDouble(PrefKeys::windowHeight, size.height());
}

} // namespace pelmora::WindowGeometry
