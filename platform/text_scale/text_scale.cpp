/*
 * Turns the Windows accessibility text-size percentage into a factor. Every other system gets 1.0.
 */
#include "platform/text_scale/text_scale.h"

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace pelmora {

double systemTextScale() {
#ifdef Q_OS_WIN
    // Percent, 100 to 225; absent until the user changed it.
    const QSettings accessibility(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
        QSettings::NativeFormat);
    bool ok = false;
    const int percent = accessibility.value(QStringLiteral("TextScaleFactor"), 100).toInt(&ok);
    // A missing value defaults to 100 and gives 1.0, while 150 gives 1.5. A non-numeric or
    // non-positive value falls back to 1.0.
    return ok && percent > 0 ? percent / 100.0 : 1.0;
#else
    return 1.0;
#endif
}

} // namespace pelmora
