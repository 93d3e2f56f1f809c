// The registered-networks screen's tests: every tst_*.qml file beside this
// one, under the offscreen platform, in the Persian locale, right to left,
// with the bundled fonts and a still Motion. The registrar and the removal
// are the program's own over the identity API without a service
// (FakeIdentityRepository), which the QML files reach through the
// singleton `Fake` of the module NetworksRig.
#include "features/gate/app_status.h"
#include "features/identity/ip_registrar.h"
#include "features/identity/qml/identity_qml_types.h"
#include "features/identity/qml/networks_qml_types.h"
#include "features/identity/registered_networks.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "tests/support/fakes/fake_identity_repository.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

/// The registrar and the removal over the fake API, and what the QML tests
/// may do to them.
class Fake : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls)
    /// While set, calls wait for `release()`.
    Q_PROPERTY(bool hold READ hold WRITE setHold)
public:
    test::FakeIdentityRepository api;
    IpRegistrar registrar{api, [] { return false; }};
    RegisteredNetworks networks{registrar, api};
    Router router{true};

    Fake() { router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn}); }

    QStringList calls() const { return api.calls; }
    bool hold() const { return api.hold; }
    void setHold(bool hold) { api.hold = hold; }
    /// Lets the held calls go on.
    Q_INVOKABLE void release() { api.release(); }

    /// Forgets the status and what was asked; the next status is `json`.
    Q_INVOKABLE void reset(const QString& json) {
        registrar.reset();
        api.calls.clear();
        api.failCall.clear();
        api.statuses = {test::FakeIdentityRepository::json(json)};
    }
    /// The next removal is refused with `message`.
    Q_INVOKABLE void refuseRemoval(const QString& message) {
        api.failCall = QStringLiteral("remove");
        api.failOccurrence = 1;
        api.failure = test::FakeIdentityRepository::refusal(404, message);
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        s_fake = std::make_unique<Fake>();
        qml::IpRegistrarForeign::provide(&s_fake->registrar);
        qml::RegisteredNetworksForeign::provide(&s_fake->networks);
        qml::RouterForeign::provide(&s_fake->router);
        test::provideRig("NetworksRig", "Fake", s_fake.get());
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

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_networks, Setup)
#include "tst_qml_networks.moc"
