#pragma once

#include <QRect>
#include <QString>
#include <chrono>
#include <optional>

class QWindow;

namespace pelmora {

class PreferencesFile;

/// The window's title.
QString windowTitle();

/// The primary screen's available geometry (the screen without the task
/// bar), or none when the platform reports no screen.
std::optional<QRect> primaryWorkArea();

/// Sets the main window up for the first time and shows or hides it.
///
/// The size is the remembered one fitted to `workArea` (the default size
/// when nothing usable is remembered) and the window is centred in
/// `workArea`; without a work area the size is left unfitted and the
/// platform places the window. The minimum size never exceeds that size.
/// A `WindowSizeRecorder` is attached (a child of the window) so later
/// sizes are remembered. Unless `startHidden`, the window is shown and
/// given focus; otherwise it stays hidden.
void configureStartupWindow(QWindow& window, PreferencesFile& preferences,
                            std::optional<QRect> workArea, bool startHidden);

} // namespace pelmora
