// The notifications screen's tests: every tst_*.qml file beside this one,
// under the offscreen platform, in the Persian locale, right to left, with
// the bundled fonts and a Motion singleton the tests switch between still
// and moving. The list controller and the unread count are the program's
// own; only the notifications API is a fake (FakeNotificationsRepository),
// which the QML files reach through the singleton `Rig` of the module
// NotificationsRig to script its replies and read the calls it received.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/storage/preferences_file.h"
#include "features/notifications/notifications_controller.h"
#include "features/notifications/qml/notifications_qml_types.h"
#include "features/notifications/unread_count.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_notifications_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;
using test::FakeNotificationsRepository;

namespace {

/// The program's notifications objects over the fake API, and what the QML
/// tests may do to them.
class Rig : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hold READ hold WRITE setHold)
public:
    FakeNotificationsRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    AppForeground foreground{true};
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> preferences =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    UnreadCount count{api, session, foreground, *preferences, UnreadCount::Announce()};
    NotificationsController controller{api, count, session};

    bool hold() const { return api.hold; }
    void setHold(bool hold) { api.hold = hold; }

    /// A fresh signed-in start: the list and the count forgotten, the API
    /// answering every call at once, with no notifications and a count of
    /// 0, nothing recorded.
    Q_INVOKABLE void reset() {
        api.hold = false;
        api.release();
        QCoreApplication::processEvents();
        api.failList.reset();
        api.failCount.reset();
        api.failMarkRead.reset();
        api.failMarkAll.reset();
        api.items = {};
        api.count = FakeNotificationsRepository::countReply(0);
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        count.start();
        api.calls.clear();
    }
    /// The list the service sends: objects as the API writes them.
    Q_INVOKABLE void setNotifications(const QVariantList& items) {
        api.items = QJsonArray::fromVariantList(items);
    }
    /// The unread count the service reports, fetched at once.
    Q_INVOKABLE void setUnread(int unread) {
        api.count = FakeNotificationsRepository::countReply(unread);
        count.refresh();
    }
    /// The next call named `call` ("list", "markRead", "markAllRead") is
    /// refused by the service with `status` and `message`.
    Q_INVOKABLE void refuseNext(const QString& call, int status, const QString& message) {
        const ApiException refusal = FakeNotificationsRepository::refusal(status, message);
        if (call == QLatin1String("list"))
            api.failList = refusal;
        else if (call == QLatin1String("markRead"))
            api.failMarkRead = refusal;
        else if (call == QLatin1String("markAllRead"))
            api.failMarkAll = refusal;
        else
            qFatal("Rig.refuseNext: no call %s", qPrintable(call));
    }
    /// Every call the API received, as "<call> <arguments…>".
    Q_INVOKABLE QStringList calls() const { return api.calls; }
    Q_INVOKABLE void clearCalls() { api.calls.clear(); }
    /// Lets the held calls go on; they resume on the next turn of the
    /// event loop.
    Q_INVOKABLE void release() { api.release(); }
    /// The time `seconds` ago, as the service writes it.
    Q_INVOKABLE static QString timeAgo(int seconds) {
        return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs);
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        // One controller and one count for the whole run, as in the
        // program; each test starts afresh with Rig.reset().
        s_rig = std::make_unique<Rig>();
        qml::NotificationsControllerForeign::provide(&s_rig->controller);
        qml::UnreadCountForeign::provide(&s_rig->count);
        test::provideRig("NotificationsRig", "Rig", s_rig.get());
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

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_notifications, Setup)
#include "tst_qml_notifications.moc"
