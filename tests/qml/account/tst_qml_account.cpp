// The sign-in screen's tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a Motion singleton the tests switch between still and
// moving. The controllers are the program's own; only the authentication
// API is a fake (FakeAuthRepository), which the QML files reach through the
// singleton `Rig` of the module AccountRig to script its replies and read
// the calls it received.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/errors/error_texts.h"
#include "core/network/api_exception.h"
#include "features/account/account_holder.h"
#include "features/account/qml/account_qml_types.h"
#include "features/account/sign_in_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_auth_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

/// The program's sign-in objects over the fake API, and what the QML tests
/// may do to them.
class Rig : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hold READ hold WRITE setHold)
    Q_PROPERTY(QString offlineText READ offlineText CONSTANT)
public:
    test::FakeAuthRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    AccountHolder account{api, session};
    SignInController controller{api, session, account};

    bool hold() const { return api.hold; }
    void setHold(bool hold) { api.hold = hold; }
    /// What the screen says when the service cannot be reached.
    QString offlineText() const { return ErrorTexts::offline(); }

    /// Back to a signed-out start: the flow at its first step, the API
    /// answering every call at once and successfully, nothing recorded.
    Q_INVOKABLE void reset() {
        controller.restart();
        if (session.isSignedIn())
            test::await(session.forget());
        api.hold = false;
        api.failNext.reset();
        // A held call resumes on a queued signal: calls released before go
        // on first, so that none is released twice, then those still held.
        QCoreApplication::sendPostedEvents(&api, QEvent::MetaCall);
        api.release();
        QCoreApplication::sendPostedEvents(&api, QEvent::MetaCall);
        api.calls.clear();
        api.phoneRegistered = false;
        setResendAfter(90);
    }
    /// Every call the API received, as "<call> <arguments…>".
    Q_INVOKABLE QStringList calls() const { return api.calls; }
    Q_INVOKABLE void clearCalls() { api.calls.clear(); }
    /// Lets the held calls go on; they resume on the next turn of the
    /// event loop.
    Q_INVOKABLE void release() { api.release(); }
    /// The next call is refused by the service with `status` and `message`.
    Q_INVOKABLE void refuseNext(int status, const QString& message) {
        api.failNext = test::FakeAuthRepository::refusal(status, message);
    }
    /// The next call never reaches the service.
    Q_INVOKABLE void loseConnectionNext() { api.failNext = ApiException::from(HttpFailure{}); }
    /// register/start answers 409: the number has an account.
    Q_INVOKABLE void setPhoneRegistered(bool registered) { api.phoneRegistered = registered; }
    /// The code requests answer with this resend delay.
    Q_INVOKABLE void setResendAfter(int seconds) {
        api.codeReply = {{QStringLiteral("resend_after"), seconds}};
    }

    Q_INVOKABLE void setClipboard(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
    }
    /// Types `text` one character at a time into the focused item of
    /// `item`'s window, as a keyboard with that layout would: each key
    /// carries its character, which QML's keyClick cannot do beyond Latin-1.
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
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        // One flow for the whole run, as in the program; each test starts it
        // afresh with Rig.reset().
        s_rig = std::make_unique<Rig>();
        qml::SessionForeign::provide(&s_rig->session);
        qml::AccountHolderForeign::provide(&s_rig->account);
        qml::SignInControllerForeign::provide(&s_rig->controller);
        test::provideRig("AccountRig", "Rig", s_rig.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        // Moving unless a test says otherwise; the environment never decides.
        m_motion.setOverride(false);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() { s_rig.reset(); }

private:
    static inline std::unique_ptr<Rig> s_rig;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_account, Setup)
#include "tst_qml_account.moc"
