// The services and content-filter screens' tests: every tst_*.qml file
// beside this one, under the offscreen platform, in the Persian locale,
// right to left, with the bundled fonts and a still Motion. The controllers
// are the program's own; only the services API is a fake
// (FakeServicesRepository), which the QML files reach through the
// singleton `Fake` of the module ServicesRig to script its replies, hold
// and fail its writes and read the requests it received. The router is
// the program's own too, signed in, so a screen's navigation shows in
// `Router.location`.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/gate/app_status.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "features/services/filters_controller.h"
#include "features/services/qml/services_qml_types.h"
#include "features/services/services_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_services_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QQmlEngine>
#include <QtQuickTest>
#include <chrono>
#include <memory>
#include <optional>

using namespace pelmora;
using test::FakeServicesRepository;

namespace {

QCoro::Task<void> noWait(std::chrono::milliseconds) {
    co_return;
}

/// The program's services and filters controllers over the fake API, and
/// what the QML tests may do to them.
class Fake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool holdWrites READ holdWrites WRITE setHoldWrites)
public:
    FakeServicesRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    ServicesController services{api, session, noWait};
    FiltersController filters{api, session, noWait};
    Router router{true};

    Fake() { router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn}); }

    bool holdWrites() const { return api.holdWrites; }
    void setHoldWrites(bool hold) { api.holdWrites = hold; }

    /// A fresh signed-in start: both controllers forget what they held, the
    /// API answers at once with an empty catalogue and no filters, nothing
    /// is recorded, and the router stands on the services tab.
    Q_INVOKABLE void reset() {
        api.holdWrites = false;
        api.holdReads = false;
        api.release();
        QCoreApplication::processEvents();
        api.failWrites = 0;
        api.profileJson = FakeServicesRepository::profile({}, QJsonValue(), true);
        api.filtersJson = QJsonObject{{QStringLiteral("allowed"), true},
                                      {QStringLiteral("filters"), QJsonArray()}};
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.serviceWrites.clear();
        api.filterWrites.clear();
        api.profileReads = 0;
        api.filterReads = 0;
        router.go(QStringLiteral("/services"));
    }

    /// One service as the API writes it (the default route in use is node
    /// 1 while it is on and nothing is pinned).
    Q_INVOKABLE QVariantMap service(qint64 id, const QString& name, bool on, bool premium = false,
                                    const QVariant& pinned = QVariant()) const {
        const bool hasPin = pinned.isValid() && !pinned.isNull();
        return FakeServicesRepository::service(id, name, on, premium,
                                               hasPin ? std::optional<qint64>(pinned.toLongLong())
                                                      : std::nullopt)
            .toVariantMap();
    }
    /// One exit node; an empty country code leaves the key out.
    Q_INVOKABLE QVariantMap node(qint64 id, const QString& name, const QString& country) const {
        return FakeServicesRepository::node(id, name, country).toVariantMap();
    }
    /// A profile of one category "ویدیو" holding `services` under the limit
    /// `limit` (null: none), with `controlled_count` counted from them and
    /// the plan "پایه".
    Q_INVOKABLE QVariantMap profile(const QVariantList& services, const QVariant& limit,
                                    bool mayChooseNode,
                                    const QVariantList& nodes = QVariantList()) const {
        return FakeServicesRepository::profile(QJsonArray::fromVariantList(services),
                                               QJsonValue::fromVariant(limit), mayChooseNode,
                                               QJsonArray::fromVariantList(nodes))
            .toVariantMap();
    }
    /// One content filter (its label is its key).
    Q_INVOKABLE QVariantMap filter(const QString& key, bool on, bool available = true) const {
        return FakeServicesRepository::filter(key, on, available).toVariantMap();
    }

    /// The profile the service sends from now on.
    Q_INVOKABLE void setProfile(const QVariantMap& json) {
        api.profileJson = QJsonObject::fromVariantMap(json);
    }
    /// The filters state the service sends from now on.
    Q_INVOKABLE void setFilters(const QVariantMap& json) {
        api.filtersJson = QJsonObject::fromVariantMap(json);
    }
    /// The next write is refused with status 409 and `message`.
    Q_INVOKABLE void failNextWrite(const QString& message) {
        api.failWrites = 1;
        api.failure = ApiException::fromReply(
            409, QJsonDocument(QJsonObject{{QStringLiteral("detail"), message}}).toJson());
    }
    /// The `changes` list of every services write, in order.
    Q_INVOKABLE QVariantList serviceWrites() const {
        QVariantList writes;
        for (const QJsonArray& changes : api.serviceWrites)
            writes.append(QVariant(changes.toVariantList()));
        return writes;
    }
    /// The body of every filters write, in order.
    Q_INVOKABLE QVariantList filterWrites() const {
        QVariantList writes;
        for (const QJsonObject& body : api.filterWrites)
            writes.append(body.toVariantMap());
        return writes;
    }
    /// How many times the profile was read.
    Q_INVOKABLE int profileReads() const { return api.profileReads; }
    /// Lets the held calls go on; they resume on the next turn of the
    /// event loop.
    Q_INVOKABLE void release() { api.release(); }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        // One pair of controllers for the whole run, as in the program;
        // each test starts afresh with Fake.reset().
        s_fake = std::make_unique<Fake>();
        qml::ServicesControllerForeign::provide(&s_fake->services);
        qml::FiltersControllerForeign::provide(&s_fake->filters);
        qml::RouterForeign::provide(&s_fake->router);
        test::provideRig("ServicesRig", "Fake", s_fake.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() {
        s_fake->api.holdWrites = false;
        s_fake->api.holdReads = false;
        s_fake->api.release();
        QCoreApplication::processEvents();
        s_fake.reset();
    }

private:
    static inline std::unique_ptr<Fake> s_fake;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_services, Setup)
#include "tst_qml_services.moc"
