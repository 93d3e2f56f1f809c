#include "app/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

namespace pelmora {

void screenshotAndQuit(QQmlApplicationEngine& engine, const QString& path) {
    const auto roots = engine.rootObjects();
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!window) {
        qCritical("screenshot: no window to take a picture of");
        QCoreApplication::exit(1);
        return;
    }
    // Let the first frames and the font shaping settle before grabbing.
    QTimer::singleShot(800, window, [window, path] {
        const QImage image = window->grabWindow();
        QDir().mkpath(QFileInfo(path).absolutePath());
        const bool ok = !image.isNull() && image.save(path);
        if (ok)
            qInfo("screenshot: saved %s (%dx%d)", qUtf8Printable(path), image.width(),
                  image.height());
        else
            qCritical("screenshot: could not save %s", qUtf8Printable(path));
        QCoreApplication::exit(ok ? 0 : 1);
    });
}

} // namespace pelmora
