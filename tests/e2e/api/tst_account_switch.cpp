// Signing out as one account and in as another, against the stand-in over
// real TLS: every holder of account data joins the session, so after A signs
// out nothing of A is left to show (account, unread count and its polling,
// notifications, activation, the registrar's network), the tray says only
// that the connection is off, and no notice carries A's news once B is in.
// Inside a private network namespace.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/network/api_client.h"
#include "core/storage/preferences.h"
#include "core/storage/preferences_file.h"
#include "features/account/account_holder.h"
#include "features/account/auth_repository.h"
#include "features/account/sign_in_controller.h"
#include "features/account/sign_out.h"
#include "features/connection/engine_state.h"
#include "features/home/activation_holder.h"
#include "features/home/activation_repository.h"
#include "features/identity/identity_repository.h"
#include "features/identity/ip_registrar.h"
#include "features/notices/notifier.h"
#include "features/notifications/notifications_controller.h"
#include "features/notifications/notifications_repository.h"
#include "features/notifications/unread_count.h"
#include "features/tray/tray.h"
#include "platform/name_lookup/name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/recording_notice_sink.h"
#include "tests/support/recording_tray_icon.h"
#include "tests/support/standin_process.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace pelmora;

namespace {

// Makes a QString from a UTF-8 literal, so the Persian names and texts below compare exactly with
// what the service returns.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

/// No lookups: the registrar is only asked for its status here.
class NoLookup final : public NameLookup {
public:
    // Answers every name with no addresses at once, whatever the timeout.
    QCoro::Task<QList<QHostAddress>> lookup(QString, std::chrono::milliseconds) override {
        co_return QList<QHostAddress>{};
    }
};

/// The program's holders of account data around one session, as the
/// program wires them.
struct Program {
    // Declared first because members are built in declaration order: the temporary directory must
    // exist before preferences opens a file in it. Members are also destroyed in the reverse of
    // this order.
    QTemporaryDir dir;
    // The preferences file that UnreadCount is given below.
    std::unique_ptr<PreferencesFile> preferences =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    test::InMemorySecureStore secure;
    SessionSignal signal;
    // tokens keeps its pair in secure, and session follows both signal and tokens, so these three
    // must stay above it in this order.
    TokenStore tokens{secure};
    SessionController session{signal, tokens};
    AppForeground foreground{false};
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<ApiAuthRepository> auth;
    std::unique_ptr<AccountHolder> account;
    std::unique_ptr<SignInController> signIn;
    std::unique_ptr<SignOutController> signOut;
    std::unique_ptr<ApiNotificationsRepository> notificationsApi;
    test::RecordingNoticeSink sink;
    std::unique_ptr<Notifier> notifier;
    std::unique_ptr<UnreadCount> unread;
    std::unique_ptr<NotificationsController> notifications;
    std::unique_ptr<ApiActivationRepository> activationApi;
    std::unique_ptr<ActivationHolder> activation;
    NoLookup lookup;
    std::unique_ptr<ApiIdentityRepository> identityApi;
    std::unique_ptr<IpRegistrar> registrar;
    test::RecordingTrayIcon icon;
    std::unique_ptr<Tray> tray;

    // Builds the holders in dependency order. Every repository sits on the one ApiClient, and the
    // account, unread, notifications and activation holders all take the session, whose sign-out
    // clears them.
    explicit Program(test::StandinProcess& standin) {
        ApiClientOptions options;
        options.baseUrl = standin.apiBaseUrl();
        options.appVersion = QStringLiteral("1.4.0+77");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = standin.caPath();
        // A client that loses the session reports it through signal, which is how a refused
        // renewal signs the program out.
        api = std::make_unique<ApiClient>(options, tokens, [this] { signal.reportSessionLost(); });
        auth = std::make_unique<ApiAuthRepository>(*api);
        account = std::make_unique<AccountHolder>(*auth, session);
        signIn = std::make_unique<SignInController>(*auth, session, *account);
        // The first argument is a coroutine that always gives true.
        signOut = std::make_unique<SignOutController>([]() -> QCoro::Task<bool> { co_return true; },
                                                      *auth, tokens, session);
        // Notices go to the recording sink with default preferences each time; sink.shown is what
        // reached the user.
        notifier = std::make_unique<Notifier>(sink, foreground, [] { return Preferences(); });
        notificationsApi = std::make_unique<ApiNotificationsRepository>(*api);
        unread = std::make_unique<UnreadCount>(
            *notificationsApi, session, foreground, *preferences,
            [this](qint64 id, const QString& title, const QString& body) {
                // The arguments go on in the order body, id, title, not the callback's order of
                // id, title, body.
                notifier->onAccountNews(body, id, title);
            });
        notifications =
            std::make_unique<NotificationsController>(*notificationsApi, *unread, session);
        activationApi = std::make_unique<ApiActivationRepository>(*api);
        activation = std::make_unique<ActivationHolder>(*activationApi, session);
        identityApi = std::make_unique<ApiIdentityRepository>(*api, lookup);
        // The registrar is joined to the session by hand with reset as its clean-up. Without that,
        // its status would outlive sign-out, and the comparison with a default IpRegistrarState
        // after sign-out would fail.
        registrar = std::make_unique<IpRegistrar>(*identityApi, [] { return false; });
        IpRegistrar* member = registrar.get();
        session.join(member, [member] { member->reset(); });
        // Every tray action does nothing; only the tooltip the recording icon receives is checked.
        tray = std::make_unique<Tray>(icon, Tray::Actions{
                                                .showWindow = [] {},
                                                .hideWindow = [] {},
                                                .openSettings = [] {},
                                                .toggle = [] {},
                                                .quit = []() -> QCoro::Task<void> { co_return; },
                                                .closeToTray = [] { return true; },
                                            });
        // The tray is started once with a default EngineState. The tooltip checks later expect it
        // to read off both after sign-out and with B signed in.
        tray->start(EngineState(), true);
    }

    /// Signs in through the flow with the number and the password.
    void signInAs(const QString& mobile, const QString& password) {
        // The QTRY macros run the event loop until the condition holds or their timeout passes, so
        // each step waits for the service's reply.
        signIn->submitPhone(mobile);
        QTRY_COMPARE(signIn->state().step(), SignInStep::password);
        signIn->submitPassword(password);
        QTRY_VERIFY(session.isSignedIn());
    }

    /// Everything that holds account data, loaded for whoever is signed in.
    void loadEverything() {
        // All five loads are started before any wait, so they run side by side; the waits that
        // follow require every holder to have data.
        account->ensureLoaded();
        unread->start();
        notifications->ensureLoaded();
        activation->ensureLoaded();
        registrar->refreshStatus();
        QTRY_VERIFY(account->account().has_value());
        QTRY_VERIFY(unread->count().has_value());
        QTRY_VERIFY(notifications->state().data().has_value());
        QTRY_VERIFY(activation->state().data().has_value());
        QTRY_VERIFY(registrar->state().status().has_value());
    }
};

} // namespace

class TstAccountSwitch : public QObject {
    Q_OBJECT
    std::unique_ptr<test::StandinProcess> m_standin;

private Q_SLOTS:
    void initTestCase() {
        m_standin = std::make_unique<test::StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void nothingOfTheFirstAccountOutlivesItsSignOut() {
        // Creates an account on the service with the shared password and returns its id. The
        // result is an empty string when the control call fails or the reply has no id.
        const auto make = [this](const char* mobile, const char* first) {
            return m_standin
                ->control("POST", QStringLiteral("/accounts"),
                          {{QStringLiteral("mobile"), QString::fromLatin1(mobile)},
                           {QStringLiteral("password"), QStringLiteral("secret-pass1")},
                           {QStringLiteral("first_name"), s(first)},
                           {QStringLiteral("last_name"), s("آزمون")}})
                .value_or(QJsonObject())
                .value(QLatin1String("id"))
                .toString();
        };
        // A and B differ in number and first name, so the first name after sign-in shows whose
        // data is held.
        const QString a = make("09121111111", "آرش");
        const QString b = make("09122222222", "بهار");
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        // Only A gets a notification, so an unread count of 1, or a second notice later on, can
        // come only from A.
        QVERIFY(m_standin->control("POST", QStringLiteral("/accounts/%1/notifications").arg(a),
                                   {{QStringLiteral("title"), s("خبر آرش")},
                                    {QStringLiteral("body"), s("فقط برای آرش")}}));

        Program program(*m_standin);
        program.signInAs(QStringLiteral("09121111111"), QStringLiteral("secret-pass1"));
        program.loadEverything();
        QCOMPARE(program.account->account()->firstName(), std::optional(s("آرش")));
        QCOMPARE(*program.unread->count(), 1);
        // Polling A's unread news posts one notice, and this count must hold to the end.
        QTRY_COMPARE(program.sink.shown.size(), 1); // A's news, while A is in

        // await runs the sign-out coroutine to its end before the checks.
        test::await(program.signOut->run());
        QVERIFY(!program.session.isSignedIn());
        QVERIFY(!program.account->account());
        QVERIFY(!program.unread->count());
        // Sign-out must stop the unread poll, not only clear its count.
        QVERIFY(!program.unread->started()); // no polling for nobody
        QVERIFY(!program.notifications->state().data());
        QVERIFY(!program.activation->state().data());
        // Compared with a default-constructed state, so reset must leave nothing at all, not only
        // clear the status.
        QCOMPARE(program.registrar->state(), IpRegistrarState());
        QCOMPARE(program.icon.toolTip, s("Pelmora DNS — خاموش"));

        program.signInAs(QStringLiteral("09122222222"), QStringLiteral("secret-pass1"));
        program.loadEverything();
        QCOMPARE(program.account->account()->firstName(), std::optional(s("بهار")));
        // B has no notifications, so 0 shows that A's count was not carried over.
        QCOMPARE(*program.unread->count(), 0);
        QVERIFY(program.notifications->state().data()->isEmpty());
        // Still 1: B's sign-in and loads posted nothing, and A's news was not shown again.
        QCOMPARE(program.sink.shown.size(), 1); // nothing of A posted again
        QCOMPARE(program.icon.toolTip, s("Pelmora DNS — خاموش"));
    }
};

// Runs on a QCoreApplication; the recording tray icon and sink need no widgets.
QTEST_GUILESS_MAIN(TstAccountSwitch)
#include "tst_account_switch.moc"
