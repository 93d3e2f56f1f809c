#include "app/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <memory>

namespace pelmora {

namespace {

/// How long to wait for a first frame before picturing the window anyway.
constexpr int kFirstFrameTimeoutMs = 4000;

} // namespace

void grabWhenSettled(QQuickWindow& window, int settleMs, std::function<void(const QImage&)> done) {
    struct Pending {
        QPointer<QQuickWindow> window;
        std::function<void(const QImage&)> done;
        QMetaObject::Connection firstFrame;
        QTimer fallback;
        bool settling = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->window = &window;
    pending->done = std::move(done);

    auto settle = [pending, settleMs] {
        if (pending->settling)
            return;
        pending->settling = true;
        QObject::disconnect(pending->firstFrame);
        pending->fallback.stop();
        QObject::disconnect(&pending->fallback, nullptr, nullptr, nullptr);
        QTimer::singleShot(settleMs, pending->window,
                           [pending] { pending->done(pending->window->grabWindow()); });
    };
    // frameSwapped comes from the render thread when there is one; the
    // queued connection brings it back to the window's thread.
    pending->firstFrame = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, settle,
                                           Qt::QueuedConnection);
    pending->fallback.setSingleShot(true);
    QObject::connect(&pending->fallback, &QTimer::timeout, &window, settle);
    pending->fallback.start(kFirstFrameTimeoutMs);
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
