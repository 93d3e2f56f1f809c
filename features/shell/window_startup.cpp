/*
 * Prepares the main window at startup: fits the remembered size to the primary screen's work area,
 * applies the title, minimum, size and a centred position, attaches a WindowSizeRecorder, then
 * shows or hides the window.
 */
#include "features/shell/window_startup.h"

#include "features/shell/window_geometry.h"
#include "features/shell/window_size_recorder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace pelmora {

QString windowTitle() {
    return QStringLiteral("Pelmora DNS");
}

std::optional<QRect> primaryWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry();
}

void configureStartupWindow(QWindow& window, PreferencesFile& preferences,
                            std::optional<QRect> workArea, bool startHidden) {
    std::optional<QSizeF> area;
    if (workArea)
        area = QSizeF(workArea->size());
    const QSizeF fitted = WindowGeometry::fit(WindowGeometry::readRemembered(preferences), area);
    // Both sizes are rounded to whole pixels, and the minimum comes from the same fitted size, so
    // it does not exceed the size set below.
    const QSize size = fitted.toSize();
    const QSize minimum = WindowGeometry::minimumFor(fitted).toSize();

    window.setTitle(windowTitle());
    window.setFlag(Qt::FramelessWindowHint, false); // the system's own title bar
    window.setMinimumSize(minimum);
    window.resize(size);
    // E.g. a 1920x1040 area at 0,0 and a 420x760 window give the position 750,140.
    if (workArea) {
        window.setPosition(workArea->x() + (workArea->width() - size.width()) / 2,
                           workArea->y() + (workArea->height() - size.height()) / 2);
    }
    new WindowSizeRecorder(window, preferences); // a child of the window

    if (startHidden) {
        window.hide();
    } else {
        window.show();
        window.requestActivate();
    }
}

} // namespace pelmora
