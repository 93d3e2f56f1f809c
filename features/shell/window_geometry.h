#pragma once

#include <QSizeF>
#include <optional>

namespace pelmora {

class PreferencesFile;

/// The desktop window's size: the one remembered from the last session,
/// fitted to the screen it opens on. Sizes are logical pixels.
namespace WindowGeometry {

/// The first size when nothing usable is remembered.
inline constexpr QSizeF defaultSize{420.0, 760.0};
/// The smallest size the window may be made, unless the screen is smaller.
inline constexpr QSizeF minimumSize{380.0, 620.0};
/// Kept free inside the work area in each dimension.
inline constexpr double workAreaMargin = 24.0;

/// The remembered size: both dimensions stored, finite and above zero;
/// anything else gives none.
std::optional<QSizeF> readRemembered(const PreferencesFile& preferences);

/// `size` (the default when none) raised to the minimum and then limited to
/// the work area less its margin; the screen limit wins over the minimum.
/// Without a work area the size is given unchanged.
QSizeF fit(std::optional<QSizeF> size, std::optional<QSizeF> workArea);

/// The minimum size, lowered to `size` where the window is smaller than the
/// minimum (a small screen), so the minimum never exceeds the window.
QSizeF minimumFor(QSizeF size);

/// Stores `size` as the size to open with next time (width, then height).
void remember(PreferencesFile& preferences, QSizeF size);

} // namespace WindowGeometry
} // namespace pelmora
