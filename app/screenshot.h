#pragma once

#include <QString>

class QQmlApplicationEngine;

namespace pelmora {

/// Saves a picture of the main window to `path` once it has been drawn and
/// settled, then quits the application with 0 (1 when the picture could not
/// be saved). Used where no one can look at the screen: headless runs,
/// reviews and tests.
void screenshotAndQuit(QQmlApplicationEngine& engine, const QString& path);

} // namespace pelmora
