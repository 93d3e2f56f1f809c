#include "app/shared_objects.h"
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/bootstrap/app_bootstrap.h"
#include "core/env/app_env.h"
#include "core/providers/app_registry.h"
#include "core/storage/preferences_controller.h"
#include "features/connection/connection_controller.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "features/devices/device_repository.h"
#include "features/devices/resolver_enrollment.h"
#include "platform/device_info/device_info.h"
#include "platform/dns_switch/dns_switcher.h"
#include "platform/dns_switch/saved_dns_configuration.h"
#include "platform/name_lookup/name_lookup.h"
#include "platform/port_holder/port_holder.h"
#include "platform/process/process_runner.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <type_traits>

using namespace pelmora;

namespace {

/// A shared object of its own, made right after the shared `T`: the
/// registry releases it just before `T`, so the log shows where `T` was
/// released.
template <typename T> struct ReleaseMark {
    ReleaseMark(QStringList& log, QString name)
        : log(log)
        , name(std::move(name)) {}
    ~ReleaseMark() { log << QStringLiteral("mark ") + name; }
    QStringList& log;
    QString name;
};

/// Makes the shared `T` through its first `get`, checks a second `get`
/// gives the same object, and records the release entries expected for it,
/// newest first. A QObject reports its own destruction as well.
template <typename T>
void getTwice(AppRegistry& registry, QStringList& log, QStringList& expectedRelease,
              const QString& name) {
    QVERIFY2(!registry.isMade<T>(),
             qPrintable(name + QStringLiteral(" was made before its first get")));
    T& first = registry.get<T>();
    QVERIFY(registry.isMade<T>());
    QCOMPARE(&registry.get<T>(), &first);

    registry.define<ReleaseMark<T>>(
        [&log, name](AppRegistry&) { return std::make_unique<ReleaseMark<T>>(log, name); });
    registry.get<ReleaseMark<T>>();
    QStringList entries{QStringLiteral("mark ") + name};
    if constexpr (std::is_base_of_v<QObject, T>) {
        QObject::connect(&first, &QObject::destroyed,
                         [&log, name] { log << QStringLiteral("destroyed ") + name; });
        entries << QStringLiteral("destroyed ") + name;
    }
    expectedRelease = entries + expectedRelease;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstSharedObjects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everyDefinedObjectIsMadeOnceAndReleasedInReverse() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray resolverBefore = contentsOf(QStringLiteral("/etc/resolv.conf"));

        // Seeded as start-up seeds it: the start-up result over a temporary
        // preferences file and an in-memory secure store, and the session
        // signal.
        AppBootstrap::Sources sources;
        sources.preferencesPath = dir.filePath(QStringLiteral("preferences.json"));
        sources.openSecureStore = [] { return std::make_unique<test::InMemorySecureStore>(); };
        sources.appVersion = AppEnv::appVersion();
        sources.makeApiClient = &ApiClient::create;
        SessionSignal signal;
        const std::shared_ptr<const AppBootstrap> bootstrap = test::await(
            AppBootstrap::run(std::move(sources), [&signal] { signal.reportSessionLost(); }));

        QStringList log;
        QStringList expectedRelease;
        {
            AppRegistry registry;
            registry.supplyBootstrap(bootstrap);
            registry.supplySessionSignal(signal);
            defineSharedObjects(registry);

            // Each object's collaborators come earlier in this list, so each
            // first get makes exactly that one object.
            getTwice<PreferencesController>(registry, log, expectedRelease,
                                            QStringLiteral("PreferencesController"));
            getTwice<SessionController>(registry, log, expectedRelease,
                                        QStringLiteral("SessionController"));
            getTwice<DeviceInfo>(registry, log, expectedRelease, QStringLiteral("DeviceInfo"));
            getTwice<SharedDeviceIdentity>(registry, log, expectedRelease,
                                           QStringLiteral("SharedDeviceIdentity"));
            getTwice<DeviceRepository>(registry, log, expectedRelease,
                                       QStringLiteral("DeviceRepository"));
            getTwice<ResolverEnrollment>(registry, log, expectedRelease,
                                         QStringLiteral("ResolverEnrollment"));
            getTwice<NameLookup>(registry, log, expectedRelease, QStringLiteral("NameLookup"));
            getTwice<LatencyProbe>(registry, log, expectedRelease, QStringLiteral("LatencyProbe"));
            getTwice<ProcessRunner>(registry, log, expectedRelease,
                                    QStringLiteral("ProcessRunner"));
            getTwice<SavedDnsConfiguration>(registry, log, expectedRelease,
                                            QStringLiteral("SavedDnsConfiguration"));
            // Constructed only: never asked to switch.
            getTwice<DnsSwitcher>(registry, log, expectedRelease, QStringLiteral("DnsSwitcher"));
            getTwice<PortHolderLookup>(registry, log, expectedRelease,
                                       QStringLiteral("PortHolderLookup"));
            // Constructed only: its start-up is not run.
            getTwice<DnsEngine>(registry, log, expectedRelease, QStringLiteral("DnsEngine"));
            getTwice<ConnectionController>(registry, log, expectedRelease,
                                           QStringLiteral("ConnectionController"));
            QCOMPARE(log, QStringList());
        }
        QCOMPARE(log, expectedRelease);
        QCOMPARE(contentsOf(QStringLiteral("/etc/resolv.conf")), resolverBefore);
    }
};

QTEST_GUILESS_MAIN(TstSharedObjects)
#include "tst_shared_objects.moc"
