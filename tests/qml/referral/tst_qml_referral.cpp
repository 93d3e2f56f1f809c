// The referral screen's tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a still Motion. The controller is the program's own;
// the referral API is a fake (FakeReferralRepository) and the clipboard a
// recording double, which the QML files reach through the singleton `Fake`
// of the module ReferralRig to script the replies, hold and fail the
// fetches and read what was copied.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "features/referral/qml/referral_qml_types.h"
#include "features/referral/referral_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_referral_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "tests/support/recording_clipboard.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;
using test::FakeReferralRepository;

namespace {

/// The program's referral controller over the fake API, and what the QML
/// tests may do to it.
class Fake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool holdReads READ holdReads WRITE setHoldReads)
    /// How many times the overview was fetched.
    Q_PROPERTY(int reads READ reads)
    /// The last text put on the clipboard.
    Q_PROPERTY(QString copied READ copied)
    /// The public web address the controller was given.
    Q_PROPERTY(QString webAddress READ webAddress CONSTANT)
public:
    FakeReferralRepository api;
    test::RecordingClipboard clipboard;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    ReferralController controller{api, session, clipboard,
                                  QUrl(QStringLiteral("https://pelmora.test/join"))};
    Router router{true};

    bool holdReads() const { return api.hold; }
    void setHoldReads(bool hold) { api.hold = hold; }
    int reads() const { return api.reads; }
    QString copied() const { return clipboard.copied; }
    QString webAddress() const { return QStringLiteral("https://pelmora.test/join"); }

    /// A fresh signed-in start: the overview held is forgotten, the API
    /// answers at once with an empty reply, nothing is recorded.
    Q_INVOKABLE void reset() {
        api.hold = false;
        api.release();
        QCoreApplication::processEvents();
        api.failReads = 0;
        api.overviewJson = QJsonObject();
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.reads = 0;
        clipboard.copied.clear();
    }
    /// The overview the next fetches answer, as the service writes it.
    Q_INVOKABLE void setOverview(const QVariantMap& json) {
        api.overviewJson = QJsonObject::fromVariantMap(json);
    }
    /// The next fetch fails with status 503 and `message`.
    Q_INVOKABLE void failNext(const QString& message) {
        api.failure = FakeReferralRepository::refusal(message);
        api.failReads = 1;
    }
    /// Lets the held fetches go on; they resume on the next turn of the
    /// event loop.
    Q_INVOKABLE void release() { api.release(); }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        // One controller for the whole run, as in the program; each test
        // starts afresh with Fake.reset().
        s_fake = std::make_unique<Fake>();
        qml::ReferralControllerForeign::provide(&s_fake->controller);
        qml::RouterForeign::provide(&s_fake->router);
        test::provideRig("ReferralRig", "Fake", s_fake.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() {
        s_fake->api.hold = false;
        s_fake->api.release();
        QCoreApplication::processEvents();
        s_fake.reset();
    }

private:
    static inline std::unique_ptr<Fake> s_fake;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_referral, Setup)
#include "tst_qml_referral.moc"
