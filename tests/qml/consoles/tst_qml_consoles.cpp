// The consoles screen's tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a still Motion. The set-up controller and the watch
// are the program's own; the console and identity APIs are fakes and the
// clipboard a recording one, which the QML files reach through the
// singleton `Fake` of the module ConsolesRig.
#include "core/lifecycle/app_foreground.h"
#include "features/consoles/console_setup_controller.h"
#include "features/consoles/console_watch.h"
#include "features/consoles/qml/consoles_qml_types.h"
#include "features/gate/app_status.h"
#include "features/identity/ip_registrar.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "tests/support/fakes/fake_console_repository.h"
#include "tests/support/fakes/fake_identity_repository.h"
#include "tests/support/qml/persian_screens.h"
#include "tests/support/recording_clipboard.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

class Fake : public QObject {
    Q_OBJECT
    Q_PROPERTY(int checkCalls READ checkCalls)
    Q_PROPERTY(QString copied READ copied)
    Q_PROPERTY(QString location READ location)
public:
    test::FakeIdentityRepository identity;
    IpRegistrar registrar{identity, [] { return false; }};
    test::FakeConsoleRepository api;
    ConsoleSetupController setup{api};
    AppForeground foreground{true};
    test::RecordingClipboard clipboard;
    ConsoleWatch watch{api, setup, registrar, foreground, clipboard};
    Router router{true};

    Fake() { router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn}); }

    int checkCalls() const { return api.checkCalls; }
    QString copied() const { return clipboard.copied; }
    QString location() const { return router.location(); }

    /// A fresh start: the set-up, the network's status and the check the
    /// fakes answer; the registrar without a status, nothing recorded.
    Q_INVOKABLE void reset(const QVariantMap& setup, const QVariantMap& status,
                           const QVariantMap& check) {
        registrar.reset();
        api.setupJson = QJsonObject::fromVariantMap(setup);
        api.checkJson = QJsonObject::fromVariantMap(check);
        identity.statuses = {QJsonObject::fromVariantMap(status)};
        api.checkCalls = 0;
        api.failChecks = 0;
        api.holdChecks = false;
        clipboard.copied.clear();
        router.go(QStringLiteral("/account"));
        router.push(QStringLiteral("/account/consoles"));
    }
    Q_INVOKABLE void setCheck(const QVariantMap& check) {
        api.checkJson = QJsonObject::fromVariantMap(check);
    }
    Q_INVOKABLE void failChecks(int n) { api.failChecks = n; }
    Q_INVOKABLE void holdChecks(bool hold) {
        api.holdChecks = hold;
        if (!hold)
            api.release();
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        s_fake = std::make_unique<Fake>();
        qml::ConsoleSetupControllerForeign::provide(&s_fake->setup);
        qml::ConsoleWatchForeign::provide(&s_fake->watch);
        qml::RouterForeign::provide(&s_fake->router);
        test::provideRig("ConsolesRig", "Fake", s_fake.get());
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

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_consoles, Setup)
#include "tst_qml_consoles.moc"
