/*
 * Runs Startup end to end over a temporary preferences file and an in-memory secure store. The
 * tests check how a failure is handled depending on whether it comes before or after the crash log
 * exists, what the root callback receives, and how AppRegistry reports unsupplied objects and
 * makes and releases shared ones. Each test hands `startup.run()` to `detach` and then waits with
 * a QTRY macro, because the run finishes asynchronously on the event loop. What a later start
 * would see is read back by reopening the preferences file from disk.
 */
#include "app/startup.h"
#include "core/async/detach.h"
#include "core/async/uncaught_errors.h"
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "tests/support/in_memory_secure_store.h"

#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace pelmora;

namespace {

/// Sources over a temporary preferences file and an in-memory secure store;
/// `failApiClient` makes building the API client (the last bootstrap step)
/// throw.
AppBootstrap::Sources sourcesIn(const QTemporaryDir& dir, bool failApiClient) {
    // `programSources({})` supplies every default; only the preferences path and the secure store
    // are replaced, so the API client factory stays the program's own unless `failApiClient` swaps
    // it.
    AppBootstrap::Sources sources = AppBootstrap::programSources({});
    sources.preferencesPath = dir.filePath(QStringLiteral("preferences.json"));
    sources.openSecureStore = [] { return std::make_unique<test::InMemorySecureStore>(); };
    if (failApiClient) {
        // Throws whatever it is given, so bootstrap fails at its last step, the one the helper's
        // comment names.
        sources.makeApiClient = [](QString, ApiClient::SessionLostCallback,
                                   TokenStore&) -> std::unique_ptr<ApiClient> {
            throw std::runtime_error("failure before the crash log");
        };
    }
    return sources;
}

/// The crash record a later start would find in the preferences file.
QString storedCrashRecord(const QTemporaryDir& dir) {
    // Opens the file afresh instead of sharing Startup's instance, so only what was written to
    // disk counts; a missing key becomes an empty string through `value_or`.
    const auto preferences =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    return preferences->readString(PrefKeys::lastAppError).value_or(QString());
}

} // namespace

class TstStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorBeforeTheCrashLogIsNotRecorded() {
        QTemporaryDir dir;
        bool launched = false;
        // The root callback only sets `launched`; with bootstrap failing it must never run.
        Startup startup(sourcesIn(dir, true), {QStringLiteral("PelmoraDNS")},
                        [&](AppRegistry&, const Preferences&, bool) { launched = true; });
        QString uncaught;
        // The error escaping the detached run reaches this receiver. The previous receiver is kept
        // so it can be put back once the wait is over.
        const auto previous = UncaughtErrors::setReceiver([&](std::exception_ptr error) {
            uncaught = QString::fromUtf8(UncaughtErrors::describe(error));
        });
        detach(startup.run());
        // QTRY_COMPARE keeps the event loop turning until the detached run reaches the throwing
        // factory.
        QTRY_COMPARE(uncaught, QStringLiteral("failure before the crash log"));
        UncaughtErrors::setReceiver(previous);
        QVERIFY(!launched);
        // The failure came before the crash log was made, so `crashLog()` is still null and the
        // file holds no record.
        QCOMPARE(startup.crashLog(), nullptr);
        QCOMPARE(storedCrashRecord(dir), QString());
    }

    // Bootstrap succeeds here, so the crash log already exists when the root callback throws, and
    // the message ends up in the stored record.
    void errorAfterTheCrashLogIsRecorded() {
        QTemporaryDir dir;
        Startup startup(sourcesIn(dir, false), {QStringLiteral("PelmoraDNS")},
                        [](AppRegistry&, const Preferences&, bool) {
                            throw std::runtime_error("failure while building the window");
                        });
        detach(startup.run());
        QTRY_VERIFY(
            storedCrashRecord(dir).contains(QStringLiteral("failure while building the window")));
    }

    void rootRunsWithASeededRegistry() {
        QTemporaryDir dir;
        bool hiddenSeen = false;
        QString versionSeen;
        bool retriesAfterNetworkFailure = false;
        Startup startup(
            sourcesIn(dir, false), {QStringLiteral("PelmoraDNS"), QStringLiteral("--minimised")},
            [&](AppRegistry& registry, const Preferences&, bool hidden) {
                hiddenSeen = hidden;
                // The version comes from the program sources; the '+' check below shows it carries
                // a build suffix.
                versionSeen = registry.appVersion();
                // Called only to show the signal was supplied: on a bare registry the same call
                // throws, as a later test shows.
                registry.sessionSignal();
                // Asks the retry policy about attempt 0 failing with a plain runtime error; a
                // value back means it offers a retry.
                retriesAfterNetworkFailure =
                    registry
                        .retryPolicy()(0,
                                       std::make_exception_ptr(std::runtime_error("network down")))
                        .has_value();
            });
        detach(startup.run());
        QTRY_VERIFY(!versionSeen.isEmpty());
        QVERIFY(hiddenSeen);
        QVERIFY(versionSeen.contains(QLatin1Char('+')));
        QVERIFY(retriesAfterNetworkFailure);
    }

    void anUnreadableSecureStoreStartsSignedOut() {
        QTemporaryDir dir;
        AppBootstrap::Sources sources = sourcesIn(dir, false);
        // Reads and deletes both fail, yet the start must still reach the root callback, with no
        // refresh token.
        sources.openSecureStore = [] {
            auto store = std::make_unique<test::InMemorySecureStore>();
            store->failReads = true;
            store->failDeletes = true;
            return store;
        };
        bool launched = false;
        // Begins as a non-empty sentinel, so comparing with `nullopt` proves the callback really
        // assigned it.
        std::optional<QString> refresh = QStringLiteral("unset");
        Startup startup(std::move(sources), {QStringLiteral("PelmoraDNS")},
                        [&](AppRegistry& registry, const Preferences&, bool) {
                            launched = true;
                            refresh = registry.tokenStore().refreshToken();
                        });
        detach(startup.run());
        QTRY_VERIFY(launched);
        QCOMPARE(refresh, std::nullopt);
    }

    void readingUnsuppliedObjectsIsAStateError() {
        // Nothing is supplied, so each accessor throws `std::logic_error` whose message names what
        // should have supplied it.
        AppRegistry registry;
        try {
            registry.bootstrap();
            QFAIL("no error");
        } catch (const std::logic_error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("AppBootstrap::run")));
        }
        try {
            registry.sessionSignal();
            QFAIL("no error");
        } catch (const std::logic_error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("session signal")));
        }
    }

    void sharedObjectsAreMadeOnceOnFirstUseAndReleasedInReverse() {
        QStringList log;
        struct Tracked {
            Tracked(QStringList& log, QString name)
                : log(log)
                , name(std::move(name)) {
                log << QStringLiteral("make ") + this->name;
            }
            ~Tracked() { log << QStringLiteral("drop ") + name; }
            QStringList& log;
            QString name;
        };
        struct First : Tracked {
            using Tracked::Tracked;
        };
        struct Second : Tracked {
            Second(QStringList& log, First& first)
                : Tracked(log, QStringLiteral("second")) {
                Q_UNUSED(first);
            }
        };
        {
            AppRegistry registry;
            // `define` only registers a factory; nothing is built until the first `get`.
            registry.define<First>([&](AppRegistry&) {
                return std::make_unique<First>(log, QStringLiteral("first"));
            });
            registry.define<Second>(
                [&](AppRegistry& r) { return std::make_unique<Second>(log, r.get<First>()); });
            QVERIFY(!registry.isMade<First>());
            Second& second = registry.get<Second>();
            QCOMPARE(&registry.get<Second>(), &second);
            QCOMPARE(log,
                     QStringList({QStringLiteral("make first"), QStringLiteral("make second")}));
        }
        // `mid(2)` skips the two "make" entries; at scope end the registry drops objects in
        // reverse order of making.
        QCOMPARE(log.mid(2),
                 QStringList({QStringLiteral("drop second"), QStringLiteral("drop first")}));
    }
};

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
