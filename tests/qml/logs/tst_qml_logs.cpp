// The history screen's tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a Motion singleton the tests switch between still and
// moving. The local zone is fixed at UTC+3:30 so the clocks are exact. The
// controller is the program's own; only the logs API is a fake
// (FakeLogsRepository), which the QML files reach through the singleton
// `Rig` of the module LogsRig to script its replies and read the calls it
// received.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/logs/qml/logs_qml_types.h"
#include "features/logs/query_logs_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_logs_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QLocale>
#include <QQmlEngine>
#include <QtQuickTest>
#include <ctime>
#include <memory>

using namespace pelmora;
using test::FakeLogsRepository;

namespace {

/// The program's history controller over the fake API, and what the QML
/// tests may do to them.
class Rig : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hold READ hold WRITE setHold)
public:
    FakeLogsRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    QueryLogsController controller{api, session};

    bool hold() const { return api.hold; }
    void setHold(bool hold) { api.hold = hold; }

    /// A fresh signed-in start: the history forgotten, the API answering
    /// every call at once with recording off and nothing stored, nothing
    /// recorded.
    Q_INVOKABLE void reset() {
        api.hold = false;
        api.release();
        QCoreApplication::processEvents();
        api.failSettings.reset();
        api.failRows.reset();
        api.failSetEnabled.reset();
        api.failClear.reset();
        api.settingsJson = FakeLogsRepository::settingsReply(false, 0);
        api.rowsJson = {};
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.calls.clear();
    }
    /// The settings the service reports.
    Q_INVOKABLE void setSettings(bool enabled, int storedRows, bool allowed, int retentionDays,
                                 const QString& planName) {
        api.settingsJson = FakeLogsRepository::settingsReply(enabled, storedRows, allowed,
                                                             retentionDays, planName);
    }
    /// The entries the service sends: objects as the API writes them.
    Q_INVOKABLE void setRows(const QVariantList& rows) {
        api.rowsJson = QJsonArray::fromVariantList(rows);
    }
    /// The next call named `call` ("settings", "rows", "setEnabled",
    /// "clear") is refused by the service with `status` and `message`.
    Q_INVOKABLE void refuseNext(const QString& call, int status, const QString& message) {
        const ApiException refusal = FakeLogsRepository::refusal(status, message);
        if (call == QLatin1String("settings"))
            api.failSettings = refusal;
        else if (call == QLatin1String("rows"))
            api.failRows = refusal;
        else if (call == QLatin1String("setEnabled"))
            api.failSetEnabled = refusal;
        else if (call == QLatin1String("clear"))
            api.failClear = refusal;
        else
            qFatal("Rig.refuseNext: no call %s", qPrintable(call));
    }
    /// Every call the API received, as "<call> <arguments…>".
    Q_INVOKABLE QStringList calls() const { return api.calls; }
    Q_INVOKABLE void clearCalls() { api.calls.clear(); }
    /// Lets the held calls go on; they resume on the next turn of the
    /// event loop.
    Q_INVOKABLE void release() { api.release(); }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        qputenv("TZ", "IRST-3:30");
        tzset();
        test::startPersianScreens();
        // One controller for the whole run, as in the program; each test
        // starts afresh with Rig.reset().
        s_rig = std::make_unique<Rig>();
        qml::QueryLogsControllerForeign::provide(&s_rig->controller);
        test::provideRig("LogsRig", "Rig", s_rig.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(false);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() {
        s_rig->api.hold = false;
        s_rig->api.release();
        QCoreApplication::processEvents();
        s_rig.reset();
    }

private:
    static inline std::unique_ptr<Rig> s_rig;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_logs, Setup)
#include "tst_qml_logs.moc"
