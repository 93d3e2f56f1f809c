// The composition root: initialises the toolkit, runs the start-up sequence
// and builds the window and the application root. Nothing else lives here.
#include "app/demo_sign_in.h"
#include "app/guarded_application.h"
#include "app/quit_sequence.h"
#include "app/screenshot.h"
#include "app/shared_objects.h"
#include "app/startup.h"
#include "core/async/detach.h"
#include "core/auth/auth_keys.h"
#include "core/auth/session_controller.h"
#include "core/env/app_env.h"
#include "core/lifecycle/app_foreground.h"
#include "core/storage/preferences_controller.h"
#include "features/account/account_holder.h"
#include "features/account/profile_controller.h"
#include "features/account/qml/account_qml_types.h"
#include "features/account/sign_in_controller.h"
#include "features/account/sign_out.h"
#include "features/billing/qml/billing_qml_types.h"
#include "features/billing/qml/checkout_qml_types.h"
#include "features/billing/qml/invoices_qml_types.h"
#include "features/connection/connection_controller.h"
#include "features/connection/connection_texts.h"
#include "features/connection/dns_engine.h"
#include "features/connection/qml/connection_qml_types.h"
#include "features/consoles/qml/consoles_qml_types.h"
#include "features/devices/devices_controller.h"
#include "features/devices/devices_keys.h"
#include "features/devices/qml/devices_qml_types.h"
#include "features/gate/gate_controller.h"
#include "features/gate/qml/gate_qml_types.h"
#include "features/home/activation_holder.h"
#include "features/home/qml/home_qml_types.h"
#include "features/identity/ip_registrar.h"
#include "features/identity/qml/identity_qml_types.h"
#include "features/identity/qml/networks_qml_types.h"
#include "features/identity/registered_networks.h"
#include "features/logs/qml/logs_qml_types.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "features/navigation/router_feed.h"
#include "features/notices/notifier.h"
#include "features/notifications/notifications_controller.h"
#include "features/notifications/qml/notifications_qml_types.h"
#include "features/notifications/unread_count.h"
#include "features/onboarding/intro_controller.h"
#include "features/onboarding/qml/onboarding_qml_types.h"
#include "features/onboarding/upgrade_notice_controller.h"
#include "features/referral/qml/referral_qml_types.h"
#include "features/referral/referral_controller.h"
#include "features/services/qml/services_qml_types.h"
#include "features/settings/diagnostics_source.h"
#include "features/settings/qml/settings_qml_types.h"
#include "features/settings/settings_controller.h"
#include "features/shell/window_startup.h"
#include "features/social/community_invite.h"
#include "features/social/qml/social_qml_types.h"
#include "features/social/social_links_controller.h"
#include "features/tickets/qml/tickets_qml_types.h"
#include "features/tray/tray.h"
#include "platform/clipboard/clipboard.h"
#include "platform/dns_switch/dns_switcher.h"
#include "platform/reduce_motion/system_reduce_motion_setting.h"
#include "platform/startup/windows_startup.h"
#include "platform/text_scale/text_scale.h"
#include "platform/tray/tray_icon.h"
#ifndef Q_OS_WIN
#include "platform/termination/termination_signal.h"
#endif
#include "ui/bundled_fonts.h"
#include "ui/kit/motion/motion.h"
#include "ui/tokens/theme.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaEnum>
#include <QNetworkInformation>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <utility>

using namespace pelmora;

namespace {

const QUrl kRootUrl(QStringLiteral("qrc:/Pelmora/App/qml/PelmoraApp.qml"));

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

void initialiseToolkit() {
    QApplication::setApplicationName(QStringLiteral("PelmoraDNS"));
    QApplication::setOrganizationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelmora DNS"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    loadBundledFonts();
    QApplication::setFont(QFont(QString::fromLatin1(kTextFamily)));
    // The toolkit's own texts (standard buttons, context menus) in Persian.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qt_fa"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

/// `--restore-dns [--remove-startup]`: put back a DNS configuration a
/// connection left behind and, when asked, remove the start-at-sign-in
/// entry (the uninstallers run this first), then end: status 0 when nothing
/// was left or it went back (and the entry is gone), 1 otherwise.
bool restoresOnly(const QStringList& arguments) {
    return arguments.mid(1).contains(QStringLiteral("--restore-dns"));
}

QCoro::Task<void> restoreAndExit(DnsSwitcher& switcher, WindowsStartup* startup) {
    const DnsRestoreOutcome outcome = co_await switcher.restore();
    bool clean =
        outcome == DnsRestoreOutcome::restored || outcome == DnsRestoreOutcome::nothingSaved;
    if (!clean)
        qCritical("restore-dns: the previous DNS settings are still saved: %s",
                  qUtf8Printable(switcher.lastError().value_or(QString())));
    if (startup) {
        const bool removed = co_await startup->setEnabled(false);
        if (!removed)
            qCritical("restore-dns: the start-at-sign-in entry could not be removed");
        clean = clean && removed;
    }
    QApplication::exit(clean ? 0 : 1);
}

} // namespace

int main(int argc, char* argv[]) {
    GuardedApplication app(argc, argv);
    initialiseToolkit();
    // The window may be hidden while the program runs on; it ends through
    // its quit sequence only.
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList arguments = QApplication::arguments();
    const QString screenshot = screenshotPath(arguments);
    // Declared before the engine, which it outlives.
    Motion motion{nullptr};
    QQmlApplicationEngine qml;
    // The program's QML modules are compiled in under qrc:/ (Qt 6.4's
    // resource prefix), where the engine does not look for modules itself.
    qml.addImportPath(QStringLiteral("qrc:/"));

    Startup startup(
        AppBootstrap::programSources(AuthKeys::all() + DevicesKeys::all()), arguments,
        [&](AppRegistry& registry, const Preferences&, bool hidden) {
            CrashLog* crashLog = startup.crashLog();
            QObject::connect(&qml, &QQmlEngine::warnings, &qml,
                             [crashLog](const QList<QQmlError>& warnings) {
                                 for (const QQmlError& w : warnings)
                                     crashLog->recordUiError(w.toString());
                             });
            defineSharedObjects(registry);
            if (restoresOnly(arguments)) {
                WindowsStartup* startup = arguments.contains(QStringLiteral("--remove-startup"))
                                              ? &registry.get<WindowsStartup>()
                                              : nullptr;
                detach(restoreAndExit(registry.get<DnsSwitcher>(), startup));
                return;
            }
            bindTheme(qml, registry.get<PreferencesController>())
                .setSystemTextScale(systemTextScale());
            // The system's reduce-motion setting, read once at start; not
            // asked at all when an override decides anyway.
            if (!motion.isOverridden())
                motion.setSystemStillness(SystemReduceMotionSetting().reduceMotion());
            Motion::provide(qml, motion);

            // The root watches the connection from the start: the
            // engine puts back a left-over DNS configuration and
            // connects when the user asked for that at launch.
            DnsEngine& engine = registry.get<DnsEngine>();
            qml::ConnectionControllerForeign::provide(&registry.get<ConnectionController>());
            qml::SessionForeign::provide(&registry.get<SessionController>());
            qml::AccountHolderForeign::provide(&registry.get<AccountHolder>());
            qml::SignInControllerForeign::provide(&registry.get<SignInController>());
            qml::SignOutControllerForeign::provide(&registry.get<SignOutController>());
            qml::ProfileControllerForeign::provide(&registry.get<ProfileController>());

            // Where the user may be: the gate answers first (the splash
            // shows until it does), then the session decides.
            GateController& gate = registry.get<GateController>();
            Router& router = registry.get<Router>();
            IntroController& intro = registry.get<IntroController>();
            UpgradeNoticeController& notice = registry.get<UpgradeNoticeController>();
            feedRouter(router,
                       {.gate = gate,
                        .session = registry.get<SessionController>(),
                        .introPending = [&intro] { return intro.pending(); },
                        .upgradeNoticePending = [&notice] { return notice.pending(); }},
                       [&](std::function<void()> feed) {
                           QObject::connect(&intro, &PendingNotice::pendingChanged, &router, feed);
                           QObject::connect(&notice, &PendingNotice::pendingChanged, &router, feed);
                       });
            qml::IntroControllerForeign::provide(&intro);
            qml::NotificationsControllerForeign::provide(&registry.get<NotificationsController>());
            qml::UnreadCountForeign::provide(&registry.get<UnreadCount>());
            qml::UpgradeNoticeControllerForeign::provide(&notice);
            qml::GateControllerForeign::provide(&gate);
            qml::RouterForeign::provide(&router);
            qml::ActivationHolderForeign::provide(&registry.get<ActivationHolder>());
            qml::SocialLinksControllerForeign::provide(&registry.get<SocialLinksController>());
            qml::CommunityInviteForeign::provide(&registry.get<CommunityInvite>());
            qml::SettingsControllerForeign::provide(&registry.get<SettingsController>());
            qml::ServicesControllerForeign::provide(&registry.get<ServicesController>());
            qml::FiltersControllerForeign::provide(&registry.get<FiltersController>());
            qml::QueryLogsControllerForeign::provide(&registry.get<QueryLogsController>());
            qml::SubscriptionControllerForeign::provide(&registry.get<SubscriptionController>());
            qml::WalletControllerForeign::provide(&registry.get<WalletController>());
            qml::PaymentsForeign::provide(&registry.get<Payments>());
            qml::InvoicesControllerForeign::provide(&registry.get<InvoicesController>());
            qml::InvoiceDetailsForeign::provide(&registry.get<InvoiceDetails>());
            qml::CheckoutControllersForeign::provide(&registry.get<CheckoutControllers>());
            qml::TicketsControllerForeign::provide(&registry.get<TicketsController>());
            qml::DevicesControllerForeign::provide(&registry.get<DevicesController>());
            qml::TicketThreadsForeign::provide(&registry.get<TicketThreads>());
            qml::ReferralControllerForeign::provide(&registry.get<ReferralController>());
            qml::ConsoleSetupControllerForeign::provide(&registry.get<ConsoleSetupController>());
            qml::ConsoleWatchForeign::provide(&registry.get<ConsoleWatch>());
            // What the diagnostics card reads beyond the engine's state.
            Clipboard& clipboard = registry.get<Clipboard>();
            auto* diagnostics = new DiagnosticsSource(
                {.listeningAddress = [&engine] { return engine.listeningAddress(); },
                 .lastError = [&engine] { return engine.lastError(); },
                 .diagnosis = [&engine]() -> std::optional<std::pair<QString, QString>> {
                     const std::optional<ResolverTrouble> trouble = engine.resolverTrouble();
                     if (!trouble)
                         return std::nullopt;
                     return std::pair{
                         QString::fromLatin1(
                             QMetaEnum::fromType<ResolverTrouble>().valueToKey(int(*trouble))),
                         ConnectionTexts::troubleAdvice(*trouble)};
                 }},
                *crashLog, clipboard, DiagnosticsSource::Program::current(AppEnv::appVersion()),
                &qml);
            QObject::connect(&engine, &DnsEngine::stateChanged, diagnostics,
                             &DiagnosticsSource::engineStateChanged);
            qml::DiagnosticsSourceForeign::provide(diagnostics);

            // Network registration follows the engine: a change into
            // connected and, while connected, a change of network schedule
            // an attempt; signing out starts it over.
            IpRegistrar& registrar = registry.get<IpRegistrar>();
            qml::IpRegistrarForeign::provide(&registrar);
            qml::RegisteredNetworksForeign::provide(&registry.get<RegisteredNetworks>());
            QObject::connect(&engine, &DnsEngine::stateChanged, &registrar, [&engine, &registrar] {
                registrar.connectionChanged(engine.state().phase() == ConnectionPhase::connected);
            });
            if (const auto demo = AppEnv::demoAccount())
                signInForDemo({.flow = registry.get<SignInController>(),
                               .router = router,
                               .intro = intro,
                               .upgradeNotice = notice},
                              demo->mobile, demo->password);
            gate.start();
            // Back in front: ask the gate again (the service may have ended
            // maintenance or blocked this client meanwhile).
            AppForeground& foreground = registry.get<AppForeground>();
            QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &foreground,
                             [&foreground](Qt::ApplicationState state) {
                                 foreground.setInFront(state == Qt::ApplicationActive);
                             });
            QObject::connect(&foreground, &AppForeground::returned, &gate,
                             &GateController::recheck);
            qml.load(kRootUrl);
            const auto roots = qml.rootObjects();
            auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
            if (!window) {
                qCritical("startup: the main window could not be created");
                QApplication::exit(1);
                return;
            }
            configureStartupWindow(*window, registry.sharedPreferences(), primaryWorkArea(),
                                   hidden && screenshot.isEmpty());
            if (!screenshot.isEmpty()) {
                // The demo's picture shows the signed-in shell: taken once
                // the router is there (or after 20 s, whatever it shows).
                if (AppEnv::demoAccount() && !router.inShell()) {
                    auto taken = std::make_shared<bool>(false);
                    auto take = [&qml, screenshot, taken] {
                        if (!std::exchange(*taken, true))
                            screenshotAndQuit(qml, screenshot);
                    };
                    QObject::connect(&router, &Router::changed, &router, [&router, take] {
                        if (router.inShell())
                            take();
                    });
                    QTimer::singleShot(20000, &router, take);
                } else {
                    screenshotAndQuit(qml, screenshot);
                }
            }

            // Connections made on a network that is gone are left at once
            // (where the system reports changes at all). Loaded once the
            // window is placed: nothing is connected before the engine starts.
            if (QNetworkInformation::loadBackendByFeatures(
                    QNetworkInformation::Feature::Reachability)) {
                QObject::connect(QNetworkInformation::instance(),
                                 &QNetworkInformation::reachabilityChanged, &engine,
                                 [&engine, &registrar] {
                                     engine.networkChanged();
                                     registrar.networkChanged();
                                 });
            }
            // In front exactly when the window really is: a hidden start
            // that connects on launch is told of it by a notice.
            const bool startsHidden = hidden && screenshot.isEmpty();
            foreground.setInFront(!startsHidden);

            // Notices of the connection (the first state posts nothing).
            Notifier& notifier = registry.get<Notifier>();
            notifier.onEngineState(engine.state());
            QObject::connect(&engine, &DnsEngine::stateChanged, &engine,
                             [&engine, &notifier] { notifier.onEngineState(engine.state()); });
            notifier.prepare();

            // The community invite counts the changes into connected.
            CommunityInvite& invite = registry.get<CommunityInvite>();
            invite.connectionChanged(engine.state().phase() == ConnectionPhase::connected);
            QObject::connect(&engine, &DnsEngine::stateChanged, &invite, [&engine, &invite] {
                invite.connectionChanged(engine.state().phase() == ConnectionPhase::connected);
            });

            // The tray follows the engine from the start, also when the
            // window starts hidden (no frame is ever drawn then). Closing
            // the window hides it to the tray or quits, by preference; the
            // quit ends the program only after the system's DNS is back.
            auto* quit = new QuitSequence(*window, engine, window);
            PreferencesController& preferences = registry.get<PreferencesController>();
            Tray::Actions actions{
                .showWindow =
                    [window] {
                        window->show();
                        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
                        window->raise();
                        window->requestActivate();
                    },
                .hideWindow = [window] { window->hide(); },
                .openSettings = [&router] { router.push(QStringLiteral("/account/settings")); },
                .toggle = [&engine] { engine.requestToggle(); },
                .quit = [quit] { return quit->quit(); },
                .closeToTray = [&preferences] { return preferences.state().closeToTray(); },
            };
            auto* tray = new Tray(registry.get<TrayIcon>(), std::move(actions), window);
            QObject::connect(&engine, &DnsEngine::stateChanged, tray,
                             [&engine, tray] { tray->stateChanged(engine.state()); });
            quit->setCloseHandler([tray] { tray->closeRequested(); });
            quit->setTeardown([tray] { tray->dispose(); });
            quit->interceptClose();
#ifndef Q_OS_WIN
            // Logout, shutdown and `kill` end the program the way its quit
            // does: the system's DNS goes back before it exits.
            auto* termination = new TerminationSignal(window);
            QObject::connect(termination, &TerminationSignal::requested, quit,
                             [quit] { detach(quit->quit()); });
#endif
            tray->start(engine.state(), startsHidden);

            detach(engine.startUp());
        });

    auto run = [&]() -> QCoro::Task<void> {
        try {
            co_await startup.run();
        } catch (const std::exception& e) {
            if (!startup.crashLog()) {
                // Nothing can be shown without the stores: say why and end.
                qCritical("startup: could not start: %s", e.what());
                QApplication::exit(1);
                co_return;
            }
            throw;
        }
    };
    detach(run());
    return QApplication::exec();
}
