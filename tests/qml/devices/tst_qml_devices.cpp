// The devices screen's tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a still Motion. The controller is the program's own;
// the devices API is a fake (FakeDeviceRepository) and the clipboard a
// recording one, which the QML files reach through the singleton `Fake`
// of the module DevicesRig.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/devices/devices_controller.h"
#include "features/devices/qml/devices_qml_types.h"
#include "features/gate/app_status.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_device_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "tests/support/recording_clipboard.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

/// The program's devices controller over the fake API, and what the QML
/// tests may do to it.
class Fake : public QObject {
    Q_OBJECT
    /// Every call so far, as "<call> <arguments…>".
    Q_PROPERTY(QStringList calls READ calls)
    /// What was last put on the clipboard.
    Q_PROPERTY(QString copied READ copied)
public:
    std::unique_ptr<test::FakeDeviceRepository> api =
        std::make_unique<test::FakeDeviceRepository>();
    test::RecordingClipboard clipboard;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    std::unique_ptr<DevicesController> devices;
    Router router{true};

    Fake() {
        router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn});
        devices = std::make_unique<DevicesController>(*api, clipboard, session);
    }

    QStringList calls() const { return api->calls; }
    QString copied() const { return clipboard.copied; }

    /// A fresh signed-in start: the roster forgotten, the API holding no
    /// device and nothing recorded.
    Q_INVOKABLE void reset() {
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api->calls.clear();
        api->failNext.reset();
        api->allowance = QJsonObject();
        api->clear();
        clipboard.copied.clear();
        router.go(QStringLiteral("/account/devices"));
    }
    /// Adds a device as the service sends it.
    Q_INVOKABLE void add(const QVariantMap& device) {
        api->add(QJsonObject::fromVariantMap(device));
    }
    /// The list reply's allowance keys.
    Q_INVOKABLE void setAllowance(const QVariantMap& allowance) {
        api->allowance = QJsonObject::fromVariantMap(allowance);
    }
    /// The next call is refused with status 409 and `message`.
    Q_INVOKABLE void failNext(const QString& message) {
        api->failNext = ApiException::fromReply(
            409, QJsonDocument(QJsonObject{{QStringLiteral("detail"), message}}).toJson());
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        s_fake = std::make_unique<Fake>();
        qml::DevicesControllerForeign::provide(s_fake->devices.get());
        qml::RouterForeign::provide(&s_fake->router);
        test::provideRig("DevicesRig", "Fake", s_fake.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() { s_fake.reset(); }

private:
    static inline std::unique_ptr<Fake> s_fake;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_devices, Setup)
#include "tst_qml_devices.moc"
