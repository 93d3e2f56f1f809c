// The sign-in screen end to end: SignInScreen driven like a person would,
// over the program's own flow, authentication client and API client,
// against the stand-in as a real child process over real TLS (the
// development CA), with the tokens kept by the real secure store in a real
// keyring. Runs inside a private network namespace (whose hosts file leads
// api.pelmora.test to 127.0.0.1) within a private session bus holding an
// unlocked gnome-keyring; see this folder's CMakeLists.txt.
//
// The QML file reaches the stand-in's control channel (the one-time codes
// it sent, accounts made directly) and the keyring through the singleton
// `Rig` of the module SignInRig. Token values never leave C++: the checks
// answer yes or no.
#include "core/auth/auth_keys.h"
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "features/account/account_holder.h"
#include "features/account/auth_repository.h"
#include "features/account/qml/account_qml_types.h"
#include "features/account/sign_in_controller.h"
#include "platform/secure_store/platform_secure_store.h"
#include "tests/support/async_test.h"
#include "tests/support/standin_process.h"
#include "ui/bundled_fonts.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrlQuery>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

/// The program's sign-in objects over the stand-in, and what the QML test
/// may ask of the stand-in and the keyring.
class Rig : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString problem READ problem CONSTANT)
public:
    Rig() {
        if (qEnvironmentVariableIsEmpty("PELMORA_NETNS")) {
            m_problem = QStringLiteral("run this test inside a private network namespace: "
                                       "tests/support/netns/netns-run -- <test binary>");
            return;
        }
        if (!m_standin.isRunning()) {
            m_problem = QStringLiteral("the stand-in did not start: ") + m_standin.errorString();
            return;
        }
        ApiClientOptions options;
        options.baseUrl = m_standin.apiBaseUrl();
        options.appVersion = QStringLiteral("1.4.0+77");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_standin.caPath();
        m_api = std::make_unique<ApiClient>(options, m_tokens,
                                            [this] { m_signal.reportSessionLost(); });
        m_auth = std::make_unique<ApiAuthRepository>(*m_api);
        m_session = std::make_unique<SessionController>(m_signal, m_tokens);
        m_account = std::make_unique<AccountHolder>(*m_auth, *m_session);
        m_controller = std::make_unique<SignInController>(*m_auth, *m_session, *m_account);
        qml::SessionForeign::provide(m_session.get());
        qml::AccountHolderForeign::provide(m_account.get());
        qml::SignInControllerForeign::provide(m_controller.get());
    }

    /// Why the test cannot run; empty when it can.
    QString problem() const { return m_problem; }

    /// Signed out, the flow at its first step, the stand-in as new.
    Q_INVOKABLE bool reset() {
        m_controller->restart();
        if (m_session->isSignedIn())
            test::await(m_session->forget());
        return m_standin.reset();
    }

    /// The one-time code the stand-in last sent to `phone` for `purpose`;
    /// empty when its last message to that number was for something else.
    Q_INVOKABLE QString codeSent(const QString& phone, const QString& purpose) {
        const QJsonObject message =
            m_standin.control("GET", QStringLiteral("/sms/latest?phone=") + phone)
                .value_or(QJsonObject());
        return message.value(QLatin1String("purpose")).toString() == purpose
                   ? message.value(QLatin1String("code")).toString()
                   : QString();
    }

    /// An account of `mobile` with `password`, made through the control
    /// channel; false when the stand-in refused.
    Q_INVOKABLE bool createAccount(const QString& mobile, const QString& password,
                                   const QString& firstName, const QString& lastName) {
        return m_standin
            .control("POST", QStringLiteral("/accounts"),
                     {{QStringLiteral("mobile"), mobile},
                      {QStringLiteral("password"), password},
                      {QStringLiteral("first_name"), firstName},
                      {QStringLiteral("last_name"), lastName}})
            .has_value();
    }

    /// How many accounts of `mobile` the stand-in holds.
    Q_INVOKABLE int accountsOf(const QString& mobile) { return int(accounts(mobile).size()); }

    /// Why the keyring does not hold the current token pair of the newest
    /// account of `mobile`, read back through a secure store of its own; an
    /// empty text when it does. Never names a token.
    Q_INVOKABLE QString keyringProblem(const QString& mobile) {
        const QList<QJsonObject> found = accounts(mobile);
        if (found.isEmpty())
            return QStringLiteral("the stand-in has no account of ") + mobile;
        const QJsonObject& account = found.last();
        PlatformSecureStore keyring(AuthKeys::all());
        std::optional<QString> access;
        std::optional<QString> refresh;
        try {
            access = test::await(keyring.read(AuthKeys::accessToken));
            refresh = test::await(keyring.read(AuthKeys::refreshToken));
        } catch (const std::exception& e) {
            return QStringLiteral("the keyring could not be read: ") + QString::fromUtf8(e.what());
        }
        if (!access || access->isEmpty())
            return QStringLiteral("no access token in the keyring");
        if (!refresh || refresh->isEmpty())
            return QStringLiteral("no refresh token in the keyring");
        if (*access != account.value(QLatin1String("access_token")).toString())
            return QStringLiteral("the keyring's access token is not the account's current one");
        if (*refresh != account.value(QLatin1String("refresh_token")).toString())
            return QStringLiteral("the keyring's refresh token is not the account's current one");
        return {};
    }

    /// The requests the stand-in refused or did not expect, described.
    Q_INVOKABLE QString unexpected() {
        const QJsonArray found = m_standin.unexpected();
        return found.isEmpty()
                   ? QString()
                   : QString::fromUtf8(QJsonDocument(found).toJson(QJsonDocument::Compact));
    }

    /// Types `text` one character at a time into the focused item of
    /// `item`'s window, each key carrying its character (QML's keyClick
    /// cannot go beyond Latin-1).
    Q_INVOKABLE void type(QQuickItem* item, const QString& text) {
        QQuickWindow* window = item ? item->window() : nullptr;
        if (!window) {
            qWarning("Rig.type: the item is in no window");
            return;
        }
        for (const QChar c : text) {
            const auto key = c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
        }
    }

private:
    /// The stand-in's accounts of `mobile`, oldest first.
    QList<QJsonObject> accounts(const QString& mobile) {
        QList<QJsonObject> found;
        const QJsonArray all = m_standin.control("GET", QStringLiteral("/accounts"))
                                   .value_or(QJsonObject())
                                   .value(QLatin1String("accounts"))
                                   .toArray();
        for (const QJsonValue& account : all) {
            if (account.toObject().value(QLatin1String("mobile")).toString() == mobile)
                found << account.toObject();
        }
        return found;
    }

    QString m_problem;
    test::StandinProcess m_standin;
    PlatformSecureStore m_secure{AuthKeys::all()};
    TokenStore m_tokens{m_secure};
    SessionSignal m_signal;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ApiAuthRepository> m_auth;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<AccountHolder> m_account;
    std::unique_ptr<SignInController> m_controller;
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        loadBundledFonts();
        s_rig = std::make_unique<Rig>();
        qmlRegisterSingletonType<Rig>("SignInRig", 1, 0, "Rig", [](QQmlEngine*, QJSEngine*) {
            QJSEngine::setObjectOwnership(s_rig.get(), QJSEngine::CppOwnership);
            return s_rig.get();
        });
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(false);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() { s_rig.reset(); }

private:
    static inline std::unique_ptr<Rig> s_rig;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_sign_in_screen, Setup)
#include "tst_sign_in_screen.moc"
