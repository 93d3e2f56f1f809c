#pragma once

#include <QString>
#include <functional>

class QImage;
class QQmlApplicationEngine;
class QQuickWindow;

namespace pelmora {

/// How long pictures wait after the first frame: long enough for the
/// fonts to shape and for the splash's delayed spinner to have faded in.
inline constexpr int kDefaultSettleMs = 900;

/// Calls `done` with a picture of `window` once it has drawn its first frame
/// and `settleMs` more milliseconds have passed. A window that draws nothing
/// within a few seconds (never exposed) is pictured anyway; Qt renders it
/// off the screen for the grab.
void grabWhenSettled(QQuickWindow& window, int settleMs, std::function<void(const QImage&)> done);

/// Writes `image` to `path` (format by suffix, PNG by default), creating the
/// folder. On failure gives false and says why in `error`.
bool savePicture(const QImage& image, const QString& path, QString* error);

/// Saves a picture of the main window to `path` once it has been drawn and
/// settled, then quits the application with 0 (1 when the picture could not
/// be saved). Used where no one can look at the screen: headless runs,
/// reviews and tests.
void screenshotAndQuit(QQmlApplicationEngine& engine, const QString& path);

} // namespace pelmora
