// Runs tst_connection.qml against a real connection engine whose service
// cannot be reached (a fake devices repository that fails as an offline
// client does): a toggle ends `failed`, not enrolled, with the presented
// reason. The program's QML sees the state only through the
// declared module Pelmora.Connection.
#include "core/device/device_identity.h"
#include "core/network/api_exception.h"
#include "core/storage/preferences_file.h"
#include "features/connection/connection_controller.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "features/connection/qml/connection_qml_types.h"
#include "features/devices/resolver_enrollment.h"
#include "platform/name_lookup/name_lookup.h"
#include "tests/support/fakes/fake_device_repository.h"
#include "tests/support/fixed_device_info.h"
#include "tests/support/in_memory_secure_store.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

class NoLookup final : public NameLookup {
public:
    QCoro::Task<QList<QHostAddress>> lookup(QString, std::chrono::milliseconds) override {
        co_return QList<QHostAddress>{};
    }
};

/// An engine whose service is unreachable and which has nothing cached.
struct UnreachableService {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> preferences =
        PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
    test::InMemorySecureStore secureStore;
    test::FakeDeviceRepository devices;
    ResolverEnrollment enrollment{secureStore, devices, QStringLiteral("1.0.0+1")};
    NoLookup lookup;
    LatencyProbe probe;
    test::FixedDeviceInfo info;
    DnsEngine engine{{
        .makeTunnel = []() -> std::unique_ptr<DnsTunnel> { return nullptr; },
        .enrollment = enrollment,
        .devices = devices,
        .identity = [this] { return DeviceIdentity::load(*preferences, info); },
        .nameLookup = lookup,
        .latencyProbe = probe,
        .connectOnLaunch = [] { return false; },
    }};
    ConnectionController controller{engine};

    UnreachableService() { devices.failNext = ApiException::from(HttpFailure{}); }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void qmlEngineAvailable(QQmlEngine*) {
        m_service = std::make_unique<UnreachableService>();
        qml::ConnectionControllerForeign::provide(&m_service->controller);
    }
    void cleanupTestCase() { m_service.reset(); }

private:
    std::unique_ptr<UnreachableService> m_service;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_connection, Setup)
#include "tst_qml_connection.moc"
