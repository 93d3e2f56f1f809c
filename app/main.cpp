// The composition root: creates the stores, installs the crash log and
// shows the window, in that order. Nothing else lives here.
#include "app/guarded_application.h"
#include "app/screenshot.h"
#include "core/async/detach.h"
#include "core/diagnostics/crash_log.h"
#include "core/env/app_env.h"
#include "core/storage/legacy_wipe.h"
#include "core/storage/preferences_controller.h"
#include "core/storage/preferences_file.h"
#include "platform/secure_store/platform_secure_store.h"
#include "ui/bundled_fonts.h"

#include <QFont>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

using namespace pelmora;

namespace {

/// The argument `--minimised`, matched as a whole, at any position.
bool hasMinimisedArgument(const QStringList& arguments) {
    return arguments.mid(1).contains(QStringLiteral("--minimised"));
}

/// `--screenshot=PATH` (development builds only).
QString screenshotPath(const QStringList& arguments) {
    if (!AppEnv::allowsEnvironmentOverrides())
        return {};
    const QString prefix = QStringLiteral("--screenshot=");
    for (const QString& a : arguments.mid(1)) {
        if (a.startsWith(prefix))
            return a.mid(prefix.size());
    }
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PelmoraDNS"));
    QApplication::setOrganizationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelmora DNS"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    loadBundledFonts();
    QApplication::setFont(QFont(QString::fromLatin1(kTextFamily)));

    const auto preferences = PreferencesFile::open(PreferencesFile::defaultPath());
    PlatformSecureStore secureStore;
    CrashLog crashLog(*preferences);
    PreferencesController preferencesController{PreferencesStore(*preferences)};
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&crashLog](const auto& warnings) {
        for (const QQmlError& w : warnings)
            crashLog.recordUiError(w.toString());
    });

    const QStringList arguments = QApplication::arguments();
    const QString screenshot = screenshotPath(arguments);

    auto startUp = [&]() -> QCoro::Task<void> {
        co_await LegacyWipe(*preferences, secureStore).run();
        crashLog.install();
        const bool hidden =
            hasMinimisedArgument(arguments) || preferencesController.state().startMinimised();
        engine.load(QUrl(QStringLiteral("qrc:/Pelmora/App/qml/Main.qml")));
        const auto roots = engine.rootObjects();
        if (roots.isEmpty()) {
            qCritical("startup: the main window could not be created");
            QApplication::exit(1);
            co_return;
        }
        auto* window = qobject_cast<QQuickWindow*>(roots.first());
        if (!screenshot.isEmpty()) {
            window->show();
            screenshotAndQuit(engine, screenshot);
        } else if (!hidden) {
            window->show();
            window->requestActivate();
        }
    };
    detach(startUp());
    return QApplication::exec();
}
