/*
 * Registers with the AppRegistry a factory for each object the program shares, and gives
 * SharedDeviceIdentity its get(), which loads once and keeps the result. Each factory receives the
 * registry and asks it with get<T>() for what the new object needs, so asking for one object, such
 * as the DnsEngine, pulls in the chain beneath it: switcher, port-holder lookup, name lookup,
 * identity and preferences. Platform choices live inside the factories: Windows builds a
 * PowerShell-based DNS switcher and port-holder lookup with an elevated runner, while other
 * systems choose between a privileged helper and writing the resolver file directly. Several
 * factories also wire objects together after building them: device changes reach the engine, a
 * purchase invalidates the billing views, and the IP registrar is reset with the session.
 */
#include "app/shared_objects.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/bootstrap/app_bootstrap.h"
#include "core/dns/windows_tunnel.h"
#include "core/env/app_env.h"
#include "core/lifecycle/app_foreground.h"
#include "core/providers/app_registry.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_controller.h"
#include "core/storage/preferences_file.h"
#include "core/storage/preferences_store.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "features/account/account_holder.h"
#include "features/account/auth_repository.h"
#include "features/account/profile_controller.h"
#include "features/account/sign_in_controller.h"
#include "features/account/sign_out.h"
#include "features/billing/billing_repository.h"
#include "features/billing/checkout_action.h"
#include "features/billing/checkout_controllers.h"
#include "features/billing/invoice_details.h"
#include "features/billing/invoices_controller.h"
#include "features/billing/payments.h"
#include "features/billing/subscription_controller.h"
#include "features/billing/topup_lookups.h"
#include "features/billing/wallet_controller.h"
#include "features/connection/connection_controller.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "features/consoles/console_repository.h"
#include "features/consoles/console_setup_controller.h"
#include "features/consoles/console_watch.h"
#include "features/devices/device_repository.h"
#include "features/devices/devices_controller.h"
#include "features/devices/resolver_enrollment.h"
#include "features/gate/app_status_repository.h"
#include "features/gate/gate_controller.h"
#include "features/home/activation_holder.h"
#include "features/home/activation_repository.h"
#include "features/identity/identity_repository.h"
#include "features/identity/ip_registrar.h"
#include "features/identity/registered_networks.h"
#include "features/logs/logs_repository.h"
#include "features/logs/query_logs_controller.h"
#include "features/navigation/router.h"
#include "features/notices/notifier.h"
#include "features/notifications/notifications_controller.h"
#include "features/notifications/notifications_repository.h"
#include "features/notifications/unread_count.h"
#include "features/onboarding/intro_controller.h"
#include "features/onboarding/upgrade_notice_controller.h"
#include "features/referral/referral_controller.h"
#include "features/referral/referral_repository.h"
#include "features/services/filters_controller.h"
#include "features/services/services_controller.h"
#include "features/services/services_repository.h"
#include "features/settings/settings_controller.h"
#include "features/social/community_invite.h"
#include "features/social/social_links_controller.h"
#include "features/social/social_repository.h"
#include "features/tickets/ticket_threads.h"
#include "features/tickets/tickets_controller.h"
#include "features/tickets/tickets_repository.h"
#include "platform/clipboard/system_clipboard.h"
#include "platform/device_info/system_device_info.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "platform/network_status/system_network_status.h"
#include "platform/process/powershell.h"
#include "platform/process/qprocess_runner.h"
#include "platform/startup/system_startup.h"
#include "platform/startup/windows_startup.h"
#include "platform/tray/system_tray_icon.h"
#include "platform/url_opener/system_url_opener.h"

#ifdef Q_OS_WIN
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "platform/notices/tray_message_notice_sink.h"
#include "platform/port_holder/windows/windows_port_holder.h"
#include "platform/process/windows/shell_elevated_runner.h"

#include <QGuiApplication>
#include <QWindow>
#else
#include "app/dns_helper/dns_helper_state.h"
#include "platform/dns_switch/linux/helper_dns_switcher.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"

#include "platform/notices/freedesktop_notice_sink.h"
#include "platform/port_holder/linux/linux_port_holder.h"
#include <QFileInfo>
#include <unistd.h>
#endif

namespace pelmora {

// Loads the identity from the preferences and device info on the first call and keeps it in
// m_identity. Every later call skips the load and hands back the kept value. The DnsEngine reaches
// this through its identity callable, so the load happens when the engine first asks for it.
QCoro::Task<DeviceIdentity> SharedDeviceIdentity::get() {
    if (!m_identity) {
        const DeviceIdentity loaded = co_await DeviceIdentity::load(m_preferences, m_info);
        m_identity = loaded;
    }
    // A copy: co_return would move out of a member.
    const DeviceIdentity identity = *m_identity;
    co_return identity;
}

namespace {

// Short name for the owning pointer the factories return. The explicit `-> Made<Interface>` on a
// lambda makes it return the interface's pointer, converted from the concrete class's, instead of
// a pointer to the concrete class.
template <typename T> using Made = std::unique_ptr<T>;

#ifdef Q_OS_WIN
// The native handle of the program's main window (the first visible
// top-level window that is no dialog's or popup's child), 0 when none is
// shown. It owns the consent prompt, which then opens in front of it.
std::uintptr_t mainWindowHandle() {
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        // The first window in Qt's top-level list that is both shown and without a transient
        // parent is chosen. If the main window is hidden and no other shown window qualifies, the
        // result is 0.
        if (window->isVisible() && !window->transientParent())
            return static_cast<std::uintptr_t>(window->winId());
    }
    return 0;
}
#endif

} // namespace

// Each define pairs a type with a factory that takes the registry. A factory may get<T>() a type
// defined further down (the engine's factory asks for UrlOpener, defined later), so the order of
// these calls is not the order in which objects are built. A factory only needs its dependencies
// to be defined by the time it runs.
void defineSharedObjects(AppRegistry& registry) {
    registry.define<PreferencesController>([](AppRegistry& r) {
        // The store is built over the same sharedPreferences() that other factories here read
        // directly.
        return std::make_unique<PreferencesController>(PreferencesStore(r.sharedPreferences()));
    });
    registry.define<SessionController>([](AppRegistry& r) {
        return std::make_unique<SessionController>(r.sessionSignal(), r.tokenStore());
    });

    registry.define<DeviceInfo>(
        [](AppRegistry&) -> Made<DeviceInfo> { return std::make_unique<SystemDeviceInfo>(); });
    registry.define<SharedDeviceIdentity>([](AppRegistry& r) {
        return std::make_unique<SharedDeviceIdentity>(r.sharedPreferences(), r.get<DeviceInfo>());
    });
    registry.define<DeviceRepository>([](AppRegistry& r) -> Made<DeviceRepository> {
        return std::make_unique<ApiDeviceRepository>(r.apiClient());
    });
    registry.define<ResolverEnrollment>([](AppRegistry& r) {
        return std::make_unique<ResolverEnrollment>(r.bootstrap().secureStore(),
                                                    r.get<DeviceRepository>(), r.appVersion());
    });

    registry.define<NameLookup>(
        [](AppRegistry&) -> Made<NameLookup> { return std::make_unique<SystemNameLookup>(); });
    registry.define<LatencyProbe>([](AppRegistry&) { return std::make_unique<LatencyProbe>(); });
    registry.define<NetworkStatus>([](AppRegistry&) -> Made<NetworkStatus> {
        return std::make_unique<SystemNetworkStatus>();
    });
    registry.define<ProcessRunner>(
        [](AppRegistry&) -> Made<ProcessRunner> { return std::make_unique<QProcessRunner>(); });
    // The previous DNS settings are kept in the shared preferences under a key chosen per
    // platform. Only the Windows switcher and the direct Linux switcher take this store; the
    // helper path keeps its saved settings elsewhere.
    registry.define<SavedDnsConfiguration>([](AppRegistry& r) -> Made<SavedDnsConfiguration> {
#ifdef Q_OS_WIN
        const QLatin1StringView key = PrefKeys::windowsDnsPrevious;
#else
        const QLatin1StringView key = PrefKeys::linuxResolvPrevious;
#endif
        return std::make_unique<SavedDnsInPreferences>(r.sharedPreferences(), key);
    });
#ifdef Q_OS_WIN
    registry.define<ElevatedRunner>([](AppRegistry&) -> Made<ElevatedRunner> {
        // The runner gets the function rather than a handle, so the main window is looked up each
        // time the runner calls it and follows the window being shown or hidden.
        return std::make_unique<ShellElevatedRunner>(&mainWindowHandle);
    });
    // The switcher and the port-holder lookup share the one ProcessRunner and run the same system
    // PowerShell program; only the switcher also gets the elevated runner and the saved
    // configuration.
    registry.define<DnsSwitcher>([](AppRegistry& r) -> Made<DnsSwitcher> {
        return std::make_unique<WindowsDnsSwitcher>(r.get<SavedDnsConfiguration>(),
                                                    r.get<ProcessRunner>(), r.get<ElevatedRunner>(),
                                                    PowerShell::systemProgram());
    });
    registry.define<PortHolderLookup>([](AppRegistry& r) -> Made<PortHolderLookup> {
        return std::make_unique<WindowsPortHolder>(r.get<ProcessRunner>(),
                                                   PowerShell::systemProgram());
    });
#else
    // As root the program writes the resolver file itself. A normal user
    // goes through the installed privileged helper, which polkit authorises
    // and which keeps the saved configuration in its own file; without it
    // (a build run from its folder) the direct switcher says it lacks rights.
    registry.define<DnsSwitcher>([](AppRegistry& r) -> Made<DnsSwitcher> {
        const QString helper = QStringLiteral(PELMORA_DNS_HELPER_PATH);
        // The helper is picked only for a non-root user whose helper file is executable. Traced
        // through: root gives LinuxDnsSwitcher, which writes the file itself; a normal user with
        // the helper installed gives HelperDnsSwitcher; a normal user without the helper also
        // falls through to LinuxDnsSwitcher.
        if (::geteuid() != 0 && QFileInfo(helper).isExecutable()) {
            HelperDnsSwitcher::Config config;
            config.helper = helper;
            // Whether saved settings exist is asked of the helper's state at each call, since this
            // switcher never receives SavedDnsConfiguration.
            config.hasSaved = [] { return DnsHelperState::holdsSaved(); };
            return std::make_unique<HelperDnsSwitcher>(r.get<ProcessRunner>(), config);
        }
        return std::make_unique<LinuxDnsSwitcher>(r.get<SavedDnsConfiguration>());
    });
    registry.define<PortHolderLookup>(
        [](AppRegistry&) -> Made<PortHolderLookup> { return std::make_unique<LinuxPortHolder>(); });
#endif

    registry.define<DnsEngine>([](AppRegistry& r) {
        // Only the extra CA path is set here. The config is captured by value into makeTunnel, so
        // every tunnel it makes gets the same settings.
        WindowsTunnel::Config config;
        config.extraCaPath = AppEnv::extraCaCertificatePath();
        DnsSwitcher& switcher = r.get<DnsSwitcher>();
        PortHolderLookup& holder = r.get<PortHolderLookup>();
        NameLookup& lookup = r.get<NameLookup>();
        SharedDeviceIdentity& identity = r.get<SharedDeviceIdentity>();
        PreferencesController& preferences = r.get<PreferencesController>();
        // The collaborators hold references resolved now, so building the engine also builds the
        // switcher, port-holder lookup, name lookup, identity, preferences, enrollment, device
        // repository, probe, network status and URL opener. The callables read state at each call
        // instead: identity goes through SharedDeviceIdentity's kept value, and connectOnLaunch
        // reads the preferences' current state anew.
        DnsEngine::Collaborators deps{
            .makeTunnel =
                [&switcher, &holder, &lookup, config] {
                    // Each call of makeTunnel makes a new tunnel, and every such tunnel shares the
                    // same switcher, holder and lookup.
                    return std::make_unique<WindowsTunnel>(switcher, holder, lookup, config);
                },
            .enrollment = r.get<ResolverEnrollment>(),
            .devices = r.get<DeviceRepository>(),
            .identity = [&identity] { return identity.get(); },
            .nameLookup = lookup,
            .latencyProbe = r.get<LatencyProbe>(),
            .connectOnLaunch = [&preferences] { return preferences.state().connectOnLaunch(); },
            .networkStatus = &r.get<NetworkStatus>(),
            // Any plain http page brings a portal's sign-in page up; this
            // is the one Windows opens itself for a portal.
            .openSignInPage =
                [&opener = r.get<UrlOpener>()] {
                    opener.open(QUrl(QStringLiteral("http://www.msftconnecttest.com/redirect")));
                },
        };
        return std::make_unique<DnsEngine>(std::move(deps));
    });
    registry.define<AuthRepository>([](AppRegistry& r) -> Made<AuthRepository> {
        return std::make_unique<ApiAuthRepository>(r.apiClient());
    });
    registry.define<AccountHolder>([](AppRegistry& r) {
        return std::make_unique<AccountHolder>(r.get<AuthRepository>(), r.get<SessionController>());
    });
    registry.define<SignInController>([](AppRegistry& r) {
        return std::make_unique<SignInController>(
            r.get<AuthRepository>(), r.get<SessionController>(), r.get<AccountHolder>());
    });
    registry.define<ProfileController>([](AppRegistry& r) {
        return std::make_unique<ProfileController>(r.get<AuthRepository>(), r.get<AccountHolder>());
    });
    registry.define<SignOutController>([](AppRegistry& r) {
        // Sign-out reaches the engine only through this callable, which starts a new
        // shutdownForSignOut task each time it is called. Asking for SignOutController therefore
        // builds the DnsEngine and everything beneath it.
        DnsEngine& engine = r.get<DnsEngine>();
        return std::make_unique<SignOutController>(
            [&engine] { return engine.shutdownForSignOut(); }, r.get<AuthRepository>(),
            r.tokenStore(), r.get<SessionController>());
    });
    registry.define<UrlOpener>(
        [](AppRegistry&) -> Made<UrlOpener> { return std::make_unique<SystemUrlOpener>(); });
    registry.define<AppForeground>([](AppRegistry&) { return std::make_unique<AppForeground>(); });
    registry.define<Clipboard>(
        [](AppRegistry&) -> Made<Clipboard> { return std::make_unique<SystemClipboard>(); });
    registry.define<AppStatusRepository>([](AppRegistry& r) -> Made<AppStatusRepository> {
        return std::make_unique<ApiAppStatusRepository>(r.apiClient());
    });
    registry.define<GateController>([](AppRegistry& r) {
        return std::make_unique<GateController>(r.get<AppStatusRepository>(), r.get<UrlOpener>(),
                                                AppEnv::channel());
    });
    // Each flag is read once, when first asked for: after the storage
    // generations were settled at start-up.
    registry.define<IntroController>(
        [](AppRegistry& r) { return std::make_unique<IntroController>(r.sharedPreferences()); });
    registry.define<UpgradeNoticeController>([](AppRegistry& r) {
        return std::make_unique<UpgradeNoticeController>(r.sharedPreferences());
    });
    registry.define<NotificationsRepository>([](AppRegistry& r) -> Made<NotificationsRepository> {
        return std::make_unique<ApiNotificationsRepository>(r.apiClient());
    });
    registry.define<TrayIcon>(
        [](AppRegistry&) -> Made<TrayIcon> { return std::make_unique<SystemTrayIcon>(); });
    registry.define<NoticeSink>([](AppRegistry& r) -> Made<NoticeSink> {
#ifdef Q_OS_WIN
        // On Windows notices go through the tray icon, so asking for the sink builds the TrayIcon.
        // Elsewhere they go to the desktop notification service, and r is not used.
        return std::make_unique<TrayMessageNoticeSink>(r.get<TrayIcon>(),
                                                       QStringLiteral("PelmoraDNS.Client"));
#else
        Q_UNUSED(r);
        return std::make_unique<FreedesktopNoticeSink>(QStringLiteral("Pelmora DNS"));
#endif
    });
    registry.define<Notifier>([](AppRegistry& r) {
        // The notifier gets the preferences' state through a callable, so a changed setting
        // applies to the next notice without rebuilding the notifier.
        PreferencesController& preferences = r.get<PreferencesController>();
        return std::make_unique<Notifier>(r.get<NoticeSink>(), r.get<AppForeground>(),
                                          [&preferences] { return preferences.state(); });
    });
    registry.define<UnreadCount>([](AppRegistry& r) {
        // A new unread notification becomes an account notice.
        Notifier& notifier = r.get<Notifier>();
        // Adapts UnreadCount's (id, title, body) call to onAccountNews, which takes the body
        // first. For example, an announce of 7, "Renewal", "Your plan renews" becomes
        // onAccountNews("Your plan renews", 7, "Renewal").
        const UnreadCount::Announce announce = [&notifier](qint64 id, const QString& title,
                                                           const QString& body) {
            notifier.onAccountNews(body, id, title);
        };
        return std::make_unique<UnreadCount>(r.get<NotificationsRepository>(),
                                             r.get<SessionController>(), r.get<AppForeground>(),
                                             r.sharedPreferences(), announce);
    });
    registry.define<NotificationsController>([](AppRegistry& r) {
        return std::make_unique<NotificationsController>(
            r.get<NotificationsRepository>(), r.get<UnreadCount>(), r.get<SessionController>());
    });
    registry.define<Router>([](AppRegistry&) {
        // Whether money can be taken outside the store is read once, when the router is built.
        return std::make_unique<Router>(AppEnv::canTakeMoneyOutsideTheStore());
    });
    registry.define<ConnectionController>(
        [](AppRegistry& r) { return std::make_unique<ConnectionController>(r.get<DnsEngine>()); });
    registry.define<IdentityRepository>([](AppRegistry& r) -> Made<IdentityRepository> {
        return std::make_unique<ApiIdentityRepository>(r.apiClient(), r.get<NameLookup>());
    });
    // Registration follows the connection: main() feeds it the engine's
    // phase and the system's reports of network changes.
    registry.define<IpRegistrar>([](AppRegistry& r) {
        // Read at every attempt: absent means on.
        PreferencesFile& preferences = r.sharedPreferences();
        auto registrar = std::make_unique<IpRegistrar>(r.get<IdentityRepository>(), [&preferences] {
            // A missing key gives true and a stored false turns registration off. Because this
            // runs at each attempt, a changed setting applies from the next attempt.
            return preferences.readBool(PrefKeys::autoRegisterIp).value_or(true);
        });
        // What the registrar knows of a network belongs to the account.
        IpRegistrar* member = registrar.get();
        // The session controller gets the registrar and a callback that calls reset() on it. The
        // raw pointer is taken before the return, because returning moves ownership out of
        // `registrar`.
        r.get<SessionController>().join(member, [member] { member->reset(); });
        return registrar;
    });
    registry.define<RegisteredNetworks>([](AppRegistry& r) {
        return std::make_unique<RegisteredNetworks>(r.get<IpRegistrar>(),
                                                    r.get<IdentityRepository>());
    });
    registry.define<SocialRepository>([](AppRegistry& r) -> Made<SocialRepository> {
        return std::make_unique<ApiSocialRepository>(r.apiClient());
    });
    registry.define<SocialLinksController>([](AppRegistry& r) {
        return std::make_unique<SocialLinksController>(r.get<SocialRepository>(),
                                                       r.sharedPreferences(), r.get<UrlOpener>());
    });
    registry.define<CommunityInvite>(
        [](AppRegistry& r) { return std::make_unique<CommunityInvite>(r.sharedPreferences()); });
#ifdef Q_OS_WIN
    registry.define<WindowsStartup>([](AppRegistry&) { return createSystemStartup(); });
#else
    // The installed program is started by its launcher, which passes it the
    // port-53 right: the autostart entry names the launcher then.
    registry.define<WindowsStartup>([](AppRegistry&) {
        // The launcher is named only when the running file is the installed program's path and the
        // launcher can be executed. For example, a build started from its own folder has a
        // different path, so its autostart entry names that build itself.
        const QString running = QCoreApplication::applicationFilePath();
        const QString launcher = QStringLiteral(PELMORA_LAUNCHER_PATH);
        const bool launched =
            running == QStringLiteral(PELMORA_PROGRAM_PATH) && QFileInfo(launcher).isExecutable();
        return createSystemStartup(launched ? launcher : running);
    });
#endif
    registry.define<SettingsController>([](AppRegistry& r) {
        return std::make_unique<SettingsController>(r.get<PreferencesController>(),
                                                    r.get<WindowsStartup>());
    });
    registry.define<ActivationRepository>([](AppRegistry& r) -> Made<ActivationRepository> {
        return std::make_unique<ApiActivationRepository>(r.apiClient());
    });
    registry.define<ActivationHolder>([](AppRegistry& r) {
        return std::make_unique<ActivationHolder>(r.get<ActivationRepository>(),
                                                  r.get<SessionController>());
    });
    registry.define<ServicesRepository>([](AppRegistry& r) -> Made<ServicesRepository> {
        return std::make_unique<ApiServicesRepository>(r.apiClient());
    });
    registry.define<ServicesController>([](AppRegistry& r) {
        return std::make_unique<ServicesController>(r.get<ServicesRepository>(),
                                                    r.get<SessionController>());
    });
    registry.define<FiltersController>([](AppRegistry& r) {
        return std::make_unique<FiltersController>(r.get<ServicesRepository>(),
                                                   r.get<SessionController>());
    });
    registry.define<BillingRepository>([](AppRegistry& r) -> Made<BillingRepository> {
        return std::make_unique<ApiBillingRepository>(r.apiClient());
    });
    registry.define<SubscriptionController>([](AppRegistry& r) {
        return std::make_unique<SubscriptionController>(r.get<BillingRepository>(),
                                                        r.get<SessionController>());
    });
    registry.define<WalletController>([](AppRegistry& r) {
        return std::make_unique<WalletController>(r.get<BillingRepository>(),
                                                  r.get<SessionController>());
    });
    // A purchase reloads what shows the wallet, the plan and the quotes.
    registry.define<CheckoutAction>([](AppRegistry& r) {
        // The reload callable resolves the three controllers only when a purchase calls it, not
        // when CheckoutAction is built. CheckoutControllers needs CheckoutAction at construction,
        // so getting CheckoutControllers here eagerly would make each factory ask for the other.
        return std::make_unique<CheckoutAction>(r.get<BillingRepository>(),
                                                r.get<SessionController>(), [&r] {
                                                    r.get<SubscriptionController>().invalidate();
                                                    r.get<WalletController>().invalidate();
                                                    r.get<CheckoutControllers>().invalidate();
                                                });
    });
    registry.define<CheckoutControllers>([](AppRegistry& r) {
        return std::make_unique<CheckoutControllers>(
            r.get<BillingRepository>(), r.get<CheckoutAction>(), r.get<SessionController>());
    });
    registry.define<InvoicesController>([](AppRegistry& r) {
        return std::make_unique<InvoicesController>(r.get<BillingRepository>(),
                                                    r.get<SessionController>());
    });
    // A new address for this computer's own device, or its removal, in the
    // device list reaches the connection at once.
    registry.define<DevicesController>([](AppRegistry& r) {
        auto devices = std::make_unique<DevicesController>(
            r.get<DeviceRepository>(), r.get<Clipboard>(), r.get<SessionController>());
        DnsEngine& engine = r.get<DnsEngine>();
        // Signals from the device list start engine coroutines through detach, without waiting for
        // them. The engine is the context object, so each connection ends with the engine.
        // Building DevicesController also builds the DnsEngine.
        QObject::connect(devices.get(), &DevicesController::rotated, &engine,
                         [&engine](const Device& device) { detach(engine.deviceRotated(device)); });
        QObject::connect(devices.get(), &DevicesController::revoked, &engine,
                         [&engine](qint64 id) { detach(engine.deviceRevoked(id)); });
        return devices;
    });
    registry.define<TicketsRepository>([](AppRegistry& r) -> Made<TicketsRepository> {
        return std::make_unique<ApiTicketsRepository>(r.apiClient());
    });
    registry.define<TicketsController>([](AppRegistry& r) {
        return std::make_unique<TicketsController>(r.get<TicketsRepository>(),
                                                   r.get<SessionController>());
    });
    registry.define<TicketThreads>([](AppRegistry& r) {
        return std::make_unique<TicketThreads>(
            r.get<TicketsRepository>(), r.get<TicketsController>(), r.get<SessionController>());
    });
    registry.define<InvoiceDetails>([](AppRegistry& r) {
        return std::make_unique<InvoiceDetails>(
            r.get<BillingRepository>(), r.get<InvoicesController>(), r.get<SessionController>());
    });
    registry.define<TopupLookups>([](AppRegistry& r) {
        return std::make_unique<TopupLookups>(r.get<BillingRepository>(),
                                              r.get<SessionController>());
    });
    registry.define<Payments>([](AppRegistry& r) {
        // Copy resolves the Clipboard each time it is called instead of holding a reference to it.
        return std::make_unique<Payments>(Payments::Parts{
            .repository = r.get<BillingRepository>(),
            .lookups = r.get<TopupLookups>(),
            .opener = r.get<UrlOpener>(),
            .foreground = r.get<AppForeground>(),
            .copy = [&r](const QString& text) { r.get<Clipboard>().setText(text); }});
    });
    registry.define<LogsRepository>([](AppRegistry& r) -> Made<LogsRepository> {
        return std::make_unique<ApiLogsRepository>(r.apiClient());
    });
    registry.define<QueryLogsController>([](AppRegistry& r) {
        return std::make_unique<QueryLogsController>(r.get<LogsRepository>(),
                                                     r.get<SessionController>());
    });
    registry.define<ReferralRepository>([](AppRegistry& r) -> Made<ReferralRepository> {
        return std::make_unique<ApiReferralRepository>(r.apiClient());
    });
    // The invitation ends with the service's public web address.
    registry.define<ReferralController>([](AppRegistry& r) {
        return std::make_unique<ReferralController>(r.get<ReferralRepository>(),
                                                    r.get<SessionController>(), r.get<Clipboard>(),
                                                    AppEnv::webUrl());
    });
    registry.define<ConsoleRepository>([](AppRegistry& r) -> Made<ConsoleRepository> {
        return std::make_unique<ApiConsoleRepository>(r.apiClient());
    });
    registry.define<ConsoleSetupController>([](AppRegistry& r) {
        return std::make_unique<ConsoleSetupController>(r.get<ConsoleRepository>());
    });
    // Building ConsoleWatch also builds the IP registrar, together with the registrar's reset tie
    // to the session.
    registry.define<ConsoleWatch>([](AppRegistry& r) {
        return std::make_unique<ConsoleWatch>(r.get<ConsoleRepository>(),
                                              r.get<ConsoleSetupController>(), r.get<IpRegistrar>(),
                                              r.get<AppForeground>(), r.get<Clipboard>());
    });
}

} // namespace pelmora
