#include "app/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <memory>
#include <utility>

namespace pelmora {

namespace {

/// How long to wait for a first frame before picturing the window anyway.
constexpr int kFirstFrameTimeoutMs = 4000;

} // namespace

void grabWhenSettled(QQuickWindow& window, int settleMs, std::function<void(const QImage&)> done) {
    auto settling = std::make_shared<bool>(false);
    QQuickWindow* target = &window;
    // Runs on the first frame or at the timeout, whichever comes first; both
    // are tied to the window, so it is alive whenever this runs.
    auto settle = [settling, target, settleMs, done = std::move(done)] {
        if (std::exchange(*settling, true))
            return;
        QTimer::singleShot(settleMs, target, [target, done] { done(target->grabWindow()); });
    };
    // frameSwapped comes from the render thread when there is one; the
    // queued connection brings it back to the window's thread.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, settle,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kFirstFrameTimeoutMs, &window, settle);
    window.update();
}

bool savePicture(const QImage& image, const QString& path, QString* error) {
    if (image.isNull()) {
        *error = QStringLiteral("the window gave an empty picture");
        return false;
    }
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath())) {
        *error = QStringLiteral("cannot create the folder %1").arg(file.absolutePath());
        return false;
    }
    QImageWriter writer(path);
    if (file.suffix().isEmpty())
        writer.setFormat("png");
    if (!writer.write(image)) {
        *error = writer.errorString();
        return false;
    }
    return true;
}

void screenshotAndQuit(QQmlApplicationEngine& engine, const QString& path) {
    const auto roots = engine.rootObjects();
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!window) {
        qCritical("screenshot: no window to take a picture of");
        QCoreApplication::exit(1);
        return;
    }
    grabWhenSettled(*window, kDefaultSettleMs, [path](const QImage& image) {
        QString error;
        if (savePicture(image, path, &error)) {
            qInfo("screenshot: saved %s (%dx%d)", qUtf8Printable(path), image.width(),
                  image.height());
            QCoreApplication::exit(0);
        } else {
            qCritical("screenshot: could not save %s: %s", qUtf8Printable(path),
                      qUtf8Printable(error));
            QCoreApplication::exit(1);
        }
    });
}

} // namespace pelmora
