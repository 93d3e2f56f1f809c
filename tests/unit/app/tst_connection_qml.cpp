// QML sees the connection engine's state records and the toggle.
#include "app/connection_qml.h"
#include "core/auth/token_store.h"
#include "core/device/device_identity.h"
#include "core/network/api_client.h"
#include "core/storage/preferences_file.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "features/devices/device_repository.h"
#include "features/devices/resolver_enrollment.h"
#include "platform/name_lookup/name_lookup.h"
#include "tests/support/fixed_device_info.h"
#include "tests/support/in_memory_secure_store.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;

namespace {

// Every name resolves at once to no addresses, so the engine never waits on real DNS.
class NoLookup final : public NameLookup {
public:
    QCoro::Task<QList<QHostAddress>> lookup(QString, std::chrono::milliseconds) override {
        co_return QList<QHostAddress>{};
    }
};

} // namespace

class TstConnectionQml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void qmlFollowsTheStateAndToggles() {
        QTemporaryDir dir;
        const auto preferences = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        test::InMemorySecureStore secureStore;
        TokenStore tokens(secureStore);
        // A service that cannot be reached, and nothing cached: the connect
        // ends `failed` with the reason, without touching any tunnel.
        ApiClientOptions options;
        options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        options.appVersion = QStringLiteral("1.0.0+1");
        options.channel = QStringLiteral("direct");
        ApiClient api(options, tokens, [] {});
        DeviceRepository devices(api);
        ResolverEnrollment enrollment(secureStore, devices, QStringLiteral("1.0.0+1"));
        NoLookup lookup;
        LatencyProbe probe;
        test::FixedDeviceInfo info;
        // makeTunnel returns null and connectOnLaunch false, so the engine starts off. identity is
        // a callable reading the preferences file and the fixed device info.
        DnsEngine engine({
            .makeTunnel = []() -> std::unique_ptr<DnsTunnel> { return nullptr; },
            .enrollment = enrollment,
            .devices = devices,
            .identity = [&] { return DeviceIdentity::load(*preferences, info); },
            .nameLookup = lookup,
            .latencyProbe = probe,
            .connectOnLaunch = [] { return false; },
        });
        // Registration must come before the component is compiled, since the QML imports
        // Pelmora.Connection and reads ConnectionEngine from it.
        registerConnectionForQml(engine);

        QQmlEngine qml;
        QQmlComponent component(&qml);
        // The properties are bindings on the state record, so they follow each new state the
        // engine publishes; the empty URL suits inline source.
        component.setData(
            "import QtQml\n"
            "import Pelmora.Connection\n"
            "QtObject {\n"
            "  property bool off: ConnectionEngine.state.phaseName === 'off'\n"
            "  property bool notEnrolled: ConnectionEngine.state.faultName === 'notEnrolled'\n"
            "  property string message: ConnectionEngine.state.message\n"
            "  function toggle() { ConnectionEngine.requestToggle() }\n"
            "}\n",
            QUrl());
        std::unique_ptr<QObject> view(component.create());
        // create returns null on a compile or import error, and errorString says why.
        QVERIFY2(view, qPrintable(component.errorString()));
        // Before any toggle the engine is in phase off.
        QVERIFY(view->property("off").toBool());

        // Going through the QML function checks that requestToggle can be invoked from QML, not
        // only from C++.
        QMetaObject::invokeMethod(view.get(), "toggle");
        // The connect runs asynchronously. The check is polled for up to 15 s while the event loop
        // runs, until enrollment fails against the unreachable service and the fault reads
        // notEnrolled.
        QTRY_VERIFY_WITH_TIMEOUT(view->property("notEnrolled").toBool(), 15000);
        QVERIFY(!view->property("off").toBool());
        // The view's message must equal the engine's own text and be non-empty, so the failure
        // reason reaches QML.
        QCOMPARE(view->property("message").toString(), *engine.state().message());
        QVERIFY(!view->property("message").toString().isEmpty());
    }
};

// Only non-visual QML objects are created, so the test runs without a window system.
QTEST_GUILESS_MAIN(TstConnectionQml)
#include "tst_connection_qml.moc"
