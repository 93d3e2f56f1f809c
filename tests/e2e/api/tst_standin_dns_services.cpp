// The stand-in's DNS settings as a real child process, called through the
// program's own API client over real TLS with the development CA, with real
// DoH queries by kdig: the services catalogue and its writes under the
// plan's rules, the content filters and safe search, the query log's
// settings, its entries (added through the control channel, or logged from
// the DoH queries answered at the account's device) and clearing them, and
// faults aimed at one method of one path. Runs inside a private network
// namespace (tests/support/netns/netns-run), whose hosts file leads
// api.pelmora.test to 127.0.0.1.
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QtTest>
#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;
using test::StandinProcess;

namespace {

// Paths on the API. Control calls use their own paths with the account id, as in setPlan.
const QString kServices = u"/api/user/dns/services"_s;
const QString kFilters = u"/api/user/dns/filters"_s;
const QString kLogs = u"/api/user/dns/logs"_s;
const QString kLogSettings = u"/api/user/dns/logs/settings"_s;

// Catalogue ids the tests lean on: two free services and a premium one.
constexpr qint64 kYouTube = 101;
constexpr qint64 kSpotify = 103;
constexpr qint64 kTelegram = 106;
// With max_controllable_services set to 0, the test expects this premium service to be switched
// off.
constexpr qint64 kNetflix = 102; // premium

// Copies `what` and adds the service id. For example, change(101, {enabled: false}) gives
// {enabled: false, service_id: 101}. A service_id already present in `what` is replaced.
QJsonObject change(qint64 service, const QJsonObject& what) {
    QJsonObject object = what;
    object.insert(u"service_id"_s, service);
    return object;
}

// Wraps the list as {"changes": list}, the body PUT to kServices.
QJsonObject changes(const QJsonArray& list) {
    return {{u"changes"_s, list}};
}

/// Every service of a ProfileState, by id.
QHash<qint64, QJsonObject> servicesOf(const QJsonObject& profile) {
    // Flattens every category into one table. If an id appears twice, QHash::insert keeps the one
    // seen last.
    QHash<qint64, QJsonObject> services;
    for (const QJsonValue& category : profile[u"categories"_s].toArray()) {
        for (const QJsonValue& service : category[u"services"_s].toArray())
            services.insert(service[u"id"_s].toInteger(), service.toObject());
    }
    return services;
}

// Keeps the order of the rows, which the log tests compare as newest first.
QStringList domainsOf(const QJsonObject& page) {
    QStringList domains;
    for (const QJsonValue& row : page[u"rows"_s].toArray())
        domains.append(row[u"domain"_s].toString());
    return domains;
}

} // namespace

class TestStandinDnsServices : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StandinProcess> m_standin;
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<ApiClient> m_api;
    test::StandinAccount m_account;
    // Set by tests that provoke requests the server records as unexpected, so that cleanup skips
    // its check. init clears it before every test.
    bool m_unexpectedOnPurpose = false;

    // The query map carries limit and offset when log pages are requested.
    QJsonObject get(const QString& path, const QVariantMap& query = {}) {
        return test::await(m_api->get(path, query));
    }
    QJsonObject put(const QString& path, const QJsonObject& body) {
        return test::await(m_api->put(path, body));
    }
    ApiException refusedPut(const QString& path, const QJsonObject& body) {
        // failureOf expects the PUT to fail with an ApiException and returns it, so the test can
        // read its status, reason and server message.
        return test::failureOf<ApiException>(m_api->put(path, body));
    }
    /// PUT /dns/<account>/plan through the control channel.
    bool setPlan(const QJsonObject& plan) {
        // Plan objects here are partial, holding only the keys a test changes. The function
        // returns true when the control channel accepts the plan.
        return m_standin->control("PUT", u"/dns/%1/plan"_s.arg(m_account.id), plan).has_value();
    }
    QJsonArray controlRows() {
        const std::optional<QJsonObject> log =
            m_standin->control("GET", u"/dns/%1/logs"_s.arg(m_account.id));
        // Reads the server's own copy of the log. A refusal yields an empty array.
        return log ? log->value(u"rows"_s).toArray() : QJsonArray();
    }

    /// One A query for `name` through kdig to `path`; true when answered.
    bool lookUp(const QString& path, const QString& name) {
        const test::ClientRun run =
            test::runClient(u"kdig"_s, test::kdigDoh(*m_standin, path) << name);
        if (run.exitCode != 0)
            qWarning("kdig failed: %s", qPrintable(run.output));
        // Only kdig's exit code is checked here, not the DNS status in its output.
        return run.exitCode == 0;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    // Same preparation as the console tests, except that no device is registered. The
    // device-logging test registers its own device.
    void init() {
        m_unexpectedOnPurpose = false;
        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY2(account, qPrintable(m_standin->errorString()));
        m_account = *account;
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = u"1.4.0+77"_s;
        options.channel = u"direct"_s;
        options.extraCaCertificatePath = m_standin->caPath();
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
    }

    void cleanup() {
        m_api.reset();
        // Tests that leave requests the server records as unexpected on purpose skip this check.
        if (!m_unexpectedOnPurpose) {
            const QJsonArray unexpected = m_standin->unexpected();
            QVERIFY2(unexpected.isEmpty(), qPrintable(test::describe(unexpected)));
        }
    }

    // A fresh account is expected to have every service on, no filters, no controlled services and
    // a limit of 3.
    void theCatalogueIsAWholeProfile() {
        const QJsonObject profile = get(kServices);
        QVERIFY(profile[u"profile_id"_s].isDouble());
        QVERIFY(profile[u"profile_name"_s].isString());
        QCOMPARE(profile[u"all_services_enabled"_s], QJsonValue(true));
        QCOMPARE(profile[u"filter_flags"_s], QJsonValue(0));
        QCOMPARE(profile[u"safe_search"_s], QJsonValue(false));
        QCOMPARE(profile[u"controlled_count"_s], QJsonValue(0));
        QCOMPARE(profile[u"max_controllable_services"_s], QJsonValue(3));
        QCOMPARE(profile[u"may_choose_node"_s], QJsonValue(true));
        QCOMPARE(profile[u"plan_name"_s], QJsonValue(u"پایه"_s));

        // Nodes: countries interleaved, one without a country.
        QStringList countries;
        QSet<qint64> nodeIds;
        for (const QJsonValue& node : profile[u"nodes"_s].toArray()) {
            QVERIFY(!node[u"name"_s].toString().isEmpty());
            QVERIFY(node[u"route_description"_s].isString());
            QVERIFY(node[u"is_premium"_s].isBool());
            nodeIds.insert(node[u"id"_s].toInteger());
            // A node without a country code is recorded as "-", so the expected list also checks
            // where that node sits.
            countries.append(node[u"country_code"_s].toString(u"-"_s));
        }
        QCOMPARE(countries, (QStringList{u"DE"_s, u"NL"_s, u"DE"_s, u"TR"_s, u"-"_s}));

        // Categories with their services, every one on the default node.
        const QJsonArray categories = profile[u"categories"_s].toArray();
        QVERIFY(categories.size() >= 3);
        QCOMPARE(categories.first()[u"name"_s], QJsonValue(u"ویدیو"_s));
        int premium = 0;
        QSet<qint64> serviceIds;
        for (const QJsonValue& category : categories) {
            QVERIFY(category[u"slug"_s].isString() && category[u"icon"_s].isString());
            const QJsonArray services = category[u"services"_s].toArray();
            QVERIFY(services.size() >= 2 && services.size() <= 5);
            for (const QJsonValue& service : services) {
                serviceIds.insert(service[u"id"_s].toInteger());
                premium += service[u"is_premium"_s].toBool() ? 1 : 0;
                QVERIFY(!service[u"name"_s].toString().isEmpty());
                QVERIFY(!service[u"icon"_s].toString().isEmpty());
                QVERIFY(service[u"description"_s].isString());
                QVERIFY(service[u"domain_count"_s].toInteger() > 0);
                QCOMPARE(service[u"enabled"_s], QJsonValue(true));
                QVERIFY(service[u"proxy_node_id"_s].isNull());
                // Every service must route through one of the listed nodes.
                QVERIFY(nodeIds.contains(service[u"effective_node_id"_s].toInteger()));
            }
        }
        QVERIFY(premium >= 2);
        QVERIFY(serviceIds.contains(kYouTube) && serviceIds.contains(kNetflix));
        // Service ids and node ids must not overlap.
        QVERIFY(!serviceIds.intersects(nodeIds));
    }

    void eachChangeIsCountedAwayFromTheDefault() {
        // Read before any change, so it is the node kSpotify uses by default.
        const qint64 defaultNode =
            servicesOf(get(kServices))[kSpotify][u"effective_node_id"_s].toInteger();

        // Off: counted, and no node in use.
        QJsonObject profile = put(kServices, changes({change(kYouTube, {{u"enabled"_s, false}})}));
        // Switching a service off counts it as controlled, and it then has no node in use.
        QJsonObject youTube = servicesOf(profile)[kYouTube];
        QCOMPARE(youTube[u"enabled"_s], QJsonValue(false));
        QVERIFY(youTube[u"effective_node_id"_s].isNull());
        QCOMPARE(profile[u"controlled_count"_s], QJsonValue(1));
        QCOMPARE(profile[u"all_services_enabled"_s], QJsonValue(false));

        // Pinned: counted, and the pinned node in use.
        profile = put(kServices, changes({change(kSpotify, {{u"proxy_node_id"_s, 4}})}));
        QJsonObject spotify = servicesOf(profile)[kSpotify];
        QCOMPARE(spotify[u"proxy_node_id"_s], QJsonValue(4));
        // Pinning counts as a second controlled service. The effective node becomes the pinned
        // node, 4.
        QCOMPARE(spotify[u"effective_node_id"_s], QJsonValue(4));
        QCOMPARE(spotify[u"enabled"_s], QJsonValue(true));
        QCOMPARE(profile[u"controlled_count"_s], QJsonValue(2));

        // Back to the default route, and back on: nothing counted.
        profile = put(kServices, changes({change(kSpotify, {{u"clear_node"_s, true}})}));
        // clear_node drops the pin, and the effective node returns to the default read at the
        // start.
        spotify = servicesOf(profile)[kSpotify];
        QVERIFY(spotify[u"proxy_node_id"_s].isNull());
        QCOMPARE(spotify[u"effective_node_id"_s].toInteger(), defaultNode);
        profile = put(kServices, changes({change(kYouTube, {{u"enabled"_s, true}})}));
        // With both services back at their defaults, the count falls to 0.
        QCOMPARE(profile[u"controlled_count"_s], QJsonValue(0));
        // The PUT reply is the whole profile and equals a fresh GET.
        QCOMPARE(profile, get(kServices));
    }

    void aFullAllowanceStillLetsControlledServicesMove() {
        // A limit of 2. The two changes below use both slots.
        QVERIFY(setPlan({{u"max_controllable_services"_s, 2}}));
        put(kServices, changes({change(kYouTube, {{u"enabled"_s, false}})}));
        QCOMPARE(put(kServices,
                     changes({change(kSpotify, {{u"proxy_node_id"_s, 2}})}))[u"controlled_count"_s],
                 QJsonValue(2));

        // A third service away from its default is refused, and nothing changes.
        const QJsonObject before = get(kServices);
        // A third service moved away from its default is refused with 409 and the reason
        // plan_limit.
        const ApiException full =
            refusedPut(kServices, changes({change(kTelegram, {{u"enabled"_s, false}})}));
        QCOMPARE(full.statusCode, std::optional<int>(409));
        QCOMPARE(full.reason, std::optional<QString>(u"plan_limit"_s));
        QVERIFY(full.serverMessage && !full.serverMessage->isEmpty());
        // The refusal changed nothing.
        QCOMPARE(get(kServices), before);

        // Controlled ones may change among their own states, and go back.
        QJsonObject profile = put(kServices, changes({change(kSpotify, {{u"enabled"_s, false}})}));
        // kSpotify is already controlled, so switching it off as well keeps the count at 2.
        QCOMPARE(profile[u"controlled_count"_s], QJsonValue(2));
        profile = put(kServices, changes({change(kYouTube, {{u"enabled"_s, true}})}));
        // Turning kYouTube back on frees a slot, which kTelegram can then take.
        QCOMPARE(profile[u"controlled_count"_s], QJsonValue(1));
        profile = put(kServices, changes({change(kTelegram, {{u"enabled"_s, false}})}));
        QCOMPARE(profile[u"controlled_count"_s], QJsonValue(2));
    }

    void refusedChanges_data() {
        QTest::addColumn<QJsonObject>("plan"); // PUT /dns/<account>/plan first
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason"); // "" for a refusal the client never causes

        // A free plan here means a limit of 0 and an empty plan name.
        const QJsonObject free{{u"max_controllable_services"_s, 0}, {u"plan_name"_s, u""_s}};
        QTest::newRow("free plan, an ordinary service")
            << free << changes({change(kYouTube, {{u"enabled"_s, false}})}) << 403
            << u"free_plan"_s;
        QTest::newRow("free plan, a premium service")
            << free << changes({change(kNetflix, {{u"enabled"_s, true}})}) << 403
            << u"premium_required"_s;
        QTest::newRow("pinning without node choice")
            << QJsonObject{{u"may_choose_node"_s, false}}
            << changes({change(kYouTube, {{u"proxy_node_id"_s, 1}})}) << 403
            << u"node_choice_unavailable"_s;
        // Either change alone fits a limit of 1. Both together do not, and the whole request is
        // refused.
        QTest::newRow("one refused change of two refuses both")
            << QJsonObject{{u"max_controllable_services"_s, 1}}
            << changes({change(kYouTube, {{u"enabled"_s, false}}),
                        change(kSpotify, {{u"enabled"_s, false}})})
            << 409 << u"plan_limit"_s;
        QTest::newRow("unknown service")
            << QJsonObject{} << changes({change(999, {{u"enabled"_s, false}})}) << 404
            << u"service_not_found"_s;
        QTest::newRow("unknown node")
            << QJsonObject{} << changes({change(kYouTube, {{u"proxy_node_id"_s, 99}})}) << 404
            << u"node_not_found"_s;
        // Rows with an empty reason are malformed requests. The server records each one as
        // unexpected.
        QTest::newRow("no changes")
            << QJsonObject{} << QJsonObject{{u"changes"_s, QJsonArray{}}} << 400 << QString();
        QTest::newRow("a pin and clear_node together")
            << QJsonObject{}
            << changes({change(kYouTube, {{u"proxy_node_id"_s, 1}, {u"clear_node"_s, true}})})
            << 400 << QString();
        QTest::newRow("a text for a number")
            << QJsonObject{} << changes({QJsonObject{{u"service_id"_s, u"101"_s}}}) << 400
            << QString();
    }

    void refusedChanges() {
        QFETCH(QJsonObject, plan);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, reason);

        // The plan is applied before the "before" snapshot is taken, so the snapshot already
        // reflects it.
        QVERIFY(setPlan(plan));
        const QJsonObject before = get(kServices);
        const ApiException refused = refusedPut(kServices, body);
        QCOMPARE(refused.statusCode, std::optional<int>(status));
        if (reason.isEmpty()) {
            m_unexpectedOnPurpose = true;
            // Exactly one unexpected request is recorded, and cleanup skips its own check because
            // of the flag.
            QCOMPARE(m_standin->unexpected().size(), 1);
        } else {
            QCOMPARE(refused.reason, std::optional<QString>(reason));
            QVERIFY(refused.serverMessage && !refused.serverMessage->isEmpty());
        }
        // Whatever the refusal, the profile is unchanged.
        QCOMPARE(get(kServices), before);
    }

    void aFreePlanTurnsPremiumServicesOff() {
        // With a limit of 0, the premium service is off without counting as controlled.
        QVERIFY(setPlan({{u"max_controllable_services"_s, 0}}));
        const QJsonObject profile = get(kServices);
        const QJsonObject netflix = servicesOf(profile)[kNetflix];
        QCOMPARE(netflix[u"enabled"_s], QJsonValue(false));
        QVERIFY(netflix[u"effective_node_id"_s].isNull());
        QCOMPARE(profile[u"controlled_count"_s], QJsonValue(0));
        QCOMPARE(profile[u"max_controllable_services"_s], QJsonValue(0));

        // No limit at all: null.
        QVERIFY(setPlan({{u"max_controllable_services"_s, QJsonValue::Null}}));
        // A null limit means no limit at all, and the premium service is on again.
        QVERIFY(get(kServices)[u"max_controllable_services"_s].isNull());
        QCOMPARE(servicesOf(get(kServices))[kNetflix][u"enabled"_s], QJsonValue(true));
    }

    void filtersTakeTheWholeSetOrSafeSearchAlone() {
        QJsonObject state = get(kFilters);
        QCOMPARE(state[u"allowed"_s], QJsonValue(true));
        QCOMPARE(state[u"safe_search_label"_s], QJsonValue(u"جست\u200cوجوی ایمن"_s));
        QVERIFY(!state[u"safe_search_providers"_s].toArray().isEmpty());
        QHash<QString, QJsonObject> filters;
        for (const QJsonValue& filter : state[u"filters"_s].toArray())
            filters.insert(filter[u"category"_s].toString(), filter.toObject());
        // The domain counts are taken as the server gives them. A list with 0 domains still
        // appears, and one that is not available is marked false.
        QCOMPARE(filters[u"malware"_s][u"domain_count"_s], QJsonValue(1200));
        QCOMPARE(filters[u"gambling"_s][u"domain_count"_s], QJsonValue(0));
        QCOMPARE(filters[u"ads"_s][u"available"_s], QJsonValue(false));

        // Lists the enabled categories in the order of the reply, not the order of the request.
        // Asking for adult and malware therefore gives malware and then adult.
        const auto enabled = [](const QJsonObject& reply) {
            QStringList keys;
            for (const QJsonValue& filter : reply[u"filters"_s].toArray()) {
                if (filter[u"enabled"_s].toBool())
                    keys.append(filter[u"category"_s].toString());
            }
            return keys;
        };
        state = put(kFilters, {{u"categories"_s, QJsonArray{u"adult"_s, u"malware"_s}}});
        QCOMPARE(enabled(state), (QStringList{u"malware"_s, u"adult"_s}));
        // A body with only safe_search leaves the categories as they were. A body with only
        // categories leaves safe_search as it was.
        state = put(kFilters, {{u"safe_search"_s, true}});
        QCOMPARE(state[u"safe_search"_s], QJsonValue(true));
        QCOMPARE(enabled(state), (QStringList{u"malware"_s, u"adult"_s}));
        state = put(kFilters, {{u"categories"_s, QJsonArray{u"adult"_s}}});
        QCOMPARE(enabled(state), QStringList{u"adult"_s});
        QCOMPARE(state[u"safe_search"_s], QJsonValue(true));
        const QJsonObject profile = get(kServices);
        QCOMPARE(profile[u"safe_search"_s], QJsonValue(true));
        // The services profile reflects the filters: safe_search is true and filter_flags is
        // non-zero while a category is on.
        QVERIFY(profile[u"filter_flags"_s].toInteger() != 0);
        // An empty list switches every category off.
        state = put(kFilters, {{u"categories"_s, QJsonArray{}}});
        QVERIFY(enabled(state).isEmpty());

        // An unpublished list cannot be switched on.
        const ApiException unpublished =
            refusedPut(kFilters, {{u"categories"_s, QJsonArray{u"ads"_s}}});
        QCOMPARE(unpublished.statusCode, std::optional<int>(409));
        QCOMPARE(unpublished.reason, std::optional<QString>(u"filter_unavailable"_s));
    }

    void aPlanWithoutFiltersOnlySwitchesOff() {
        // Filters are switched on before the plan takes them away. The plan change alone leaves
        // them on.
        put(kFilters, {{u"categories"_s, QJsonArray{u"malware"_s}}, {u"safe_search"_s, true}});
        QVERIFY(setPlan({{u"filters_allowed"_s, false}, {u"plan_name"_s, u"رایگان"_s}}));
        QCOMPARE(get(kFilters)[u"allowed"_s], QJsonValue(false));

        const ApiException refused =
            refusedPut(kFilters, {{u"categories"_s, QJsonArray{u"malware"_s, u"adult"_s}}});
        // Switching categories on is refused with 403 and the plan's own message.
        QCOMPARE(refused.statusCode, std::optional<int>(403));
        QCOMPARE(refused.serverMessage,
                 std::optional<QString>(u"فیلتر محتوا در پلن رایگان شما نیست."_s));
        // Switching safe search off is still allowed, while switching it back on is refused.
        QJsonObject state = put(kFilters, {{u"safe_search"_s, false}});
        QCOMPARE(state[u"safe_search"_s], QJsonValue(false));
        const ApiException safeSearch = refusedPut(kFilters, {{u"safe_search"_s, true}});
        QCOMPARE(safeSearch.statusCode, std::optional<int>(403));
        // Clearing the categories is allowed too, and the first filter is then off.
        state = put(kFilters, {{u"categories"_s, QJsonArray{}}});
        QCOMPARE(state[u"filters"_s][0][u"enabled"_s], QJsonValue(false));
    }

    void unknownFilterKeysAreMalformed() {
        m_unexpectedOnPurpose = true;
        const ApiException refused =
            refusedPut(kFilters, {{u"categories"_s, QJsonArray{u"malware"_s, u"weather"_s}}});
        // One unknown category makes the whole request malformed. The known category listed with
        // it stays off as well.
        QCOMPARE(refused.statusCode, std::optional<int>(400));
        QCOMPARE(m_standin->unexpected().size(), 1);
        QCOMPARE(get(kFilters)[u"filters"_s][0][u"enabled"_s], QJsonValue(false));
    }

    void aPlanWithoutTheLogOnlySwitchesItOff() {
        QJsonObject settings = get(kLogSettings);
        QCOMPARE(settings[u"allowed"_s], QJsonValue(true));
        QCOMPARE(settings[u"enabled"_s], QJsonValue(false));
        QCOMPARE(settings[u"retention_days"_s], QJsonValue(7));
        QCOMPARE(settings[u"stored_rows"_s], QJsonValue(0));
        QVERIFY(settings[u"oldest"_s].isNull());

        put(kLogSettings, {{u"enabled"_s, true}});
        // Without logs in the plan, with a retention of 0, the log stays enabled until it is
        // switched off.
        QVERIFY(setPlan({{u"logs_allowed"_s, false}, {u"retention_days"_s, 0}}));
        settings = get(kLogSettings);
        QCOMPARE(settings[u"allowed"_s], QJsonValue(false));
        QCOMPARE(settings[u"enabled"_s], QJsonValue(true));
        QCOMPARE(settings[u"retention_days"_s], QJsonValue(0));

        put(kLogSettings, {{u"enabled"_s, false}});
        QCOMPARE(get(kLogSettings)[u"enabled"_s], QJsonValue(false));
        // Once off, turning the log on is refused. The message is expected to contain the plan
        // name that the account had before.
        const ApiException refused = refusedPut(kLogSettings, {{u"enabled"_s, true}});
        QCOMPARE(refused.statusCode, std::optional<int>(403));
        QVERIFY(refused.serverMessage && refused.serverMessage->contains(u"پایه"_s));
        QCOMPARE(get(kLogSettings)[u"enabled"_s], QJsonValue(false));
    }

    void rowsComeNewestFirstInPages() {
        // Out of order on purpose; one without a time is now, the newest.
        QJsonArray rows;
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-1);
        // Rows are posted out of order, n3, n0, n4, n1, n2, with timestamps start + i seconds. n0
        // is therefore the oldest row.
        for (int i : {3, 0, 4, 1, 2})
            rows.append(QJsonObject{{u"domain"_s, u"n%1.example"_s.arg(i)},
                                    {u"ts"_s, start.addSecs(i).toString(Qt::ISODateWithMs)},
                                    {u"response_type"_s, u"proxied"_s},
                                    {u"response_time_ms"_s, 10 + i}});
        // This row has no timestamp, no response type and a null response time. It is expected to
        // be stored as the newest row, with type "direct" and query type "A".
        rows.append(QJsonObject{{u"domain"_s, u"now.example"_s}, {u"response_time_ms"_s, {}}});
        QVERIFY(
            m_standin->control("POST", u"/dns/%1/logs"_s.arg(m_account.id), {{u"rows"_s, rows}}));

        const QJsonObject settings = get(kLogSettings);
        QCOMPARE(settings[u"stored_rows"_s], QJsonValue(6));
        // The oldest row is n0, at `start` exactly.
        QCOMPARE(QDateTime::fromString(settings[u"oldest"_s].toString(), Qt::ISODateWithMs), start);
        // The first page of 3 holds now.example, then n4 and n3. The second page, at offset 3,
        // holds n2, n1 and n0.
        const QJsonObject first = get(kLogs, {{u"limit"_s, 3}, {u"offset"_s, 0}});
        QCOMPARE(first[u"total"_s], QJsonValue(6));
        QCOMPARE(domainsOf(first),
                 (QStringList{u"now.example"_s, u"n4.example"_s, u"n3.example"_s}));
        const QJsonObject newest = first[u"rows"_s][0].toObject();
        QVERIFY(newest[u"response_time_ms"_s].isNull());
        QCOMPARE(newest[u"response_type"_s], QJsonValue(u"direct"_s));
        QCOMPARE(newest[u"query_type"_s], QJsonValue(u"A"_s));
        QVERIFY(newest[u"id"_s].isDouble());
        const QJsonObject second = get(kLogs, {{u"limit"_s, 3}, {u"offset"_s, 3}});
        QCOMPARE(domainsOf(second),
                 (QStringList{u"n2.example"_s, u"n1.example"_s, u"n0.example"_s}));
        // n0's response time is 10 + 0 = 10.
        QCOMPARE(second[u"rows"_s][2][u"response_time_ms"_s], QJsonValue(10));
        QCOMPARE(QDateTime::fromString(second[u"rows"_s][2][u"ts"_s].toString(), Qt::ISODateWithMs),
                 start);

        // Deleting the log empties both the counts and the pages.
        test::await(m_api->delete_(kLogs));
        QCOMPARE(get(kLogSettings)[u"stored_rows"_s], QJsonValue(0));
        QCOMPARE(get(kLogs)[u"total"_s], QJsonValue(0));
        QVERIFY(get(kLogs)[u"rows"_s].toArray().isEmpty());
    }

    void theLogKeepsItsNewestThousand() {
        QJsonArray rows;
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-2);
        // Posts 1001 rows, n0 to n1000. Only the newest 1000 are kept, so n0 is dropped and the
        // oldest row becomes start + 1 s.
        for (int i = 0; i <= 1000; ++i)
            rows.append(QJsonObject{{u"domain"_s, u"n%1.example"_s.arg(i)},
                                    {u"ts"_s, start.addSecs(i).toString(Qt::ISODateWithMs)}});
        QVERIFY(
            m_standin->control("POST", u"/dns/%1/logs"_s.arg(m_account.id), {{u"rows"_s, rows}}));
        const QJsonObject settings = get(kLogSettings);
        QCOMPARE(settings[u"stored_rows"_s], QJsonValue(1000));
        QCOMPARE(QDateTime::fromString(settings[u"oldest"_s].toString(), Qt::ISODateWithMs),
                 start.addSecs(1));
    }

    void queriesAtTheAccountsDeviceAreLoggedWhileRecording() {
        const QJsonObject registration{{u"label"_s, u"PC"_s},
                                       {u"platform"_s, u"windows"_s},
                                       {u"model"_s, u"PC"_s},
                                       {u"app_version"_s, u"1.4.0+77"_s},
                                       {u"device_id_hash"_s, u"device-1"_s}};
        // The device token that makes queries count for this account comes from registering a
        // device.
        test::await(m_api->post(u"/api/user/devices"_s, registration));
        const QString device =
            u"/dns-query/"_s +
            test::onlyEntry(m_standin->devices(m_account.id))[u"token"_s].toString();

        // Not recording yet: nothing is kept.
        QVERIFY(lookUp(device, u"demo.pelmora.test"_s));
        QVERIFY(controlRows().isEmpty());

        // Logging, the malware filter and kSpotify being off are all set before the queries, and
        // each one shapes the outcomes checked below.
        put(kLogSettings, {{u"enabled"_s, true}});
        put(kFilters, {{u"categories"_s, QJsonArray{u"malware"_s}}});
        put(kServices, changes({change(kSpotify, {{u"enabled"_s, false}})}));
        // Delays only the next request, by 300 ms. It therefore falls on the first lookup, the
        // kYouTube name, which is row 4 in newest-first order.
        QVERIFY(m_standin->setFault(test::StandinFault::delay(300, 1)));
        // The name is queried in mixed case and is expected to be logged in lowercase.
        QVERIFY(lookUp(device, u"WWW.YouTube.com"_s));
        QVERIFY(lookUp(device, u"demo.pelmora.test"_s));
        // The same name twice: the first query is expected as "direct" and the repeat as "cached".
        QVERIFY(lookUp(device, u"demo.pelmora.test"_s));
        // Expected to be "blocked" because the malware filter is on.
        QVERIFY(lookUp(device, u"login.phishing.pelmora.test"_s));
        QVERIFY(lookUp(device, u"open.spotify.com"_s));
        // Not the account's device, and not a probe's one-time name.
        QVERIFY(lookUp(u"/dns-query"_s, u"www.pelmora.test"_s));
        // Neither the bare path above nor this probe name is logged, so the total stays at 5.
        QVERIFY(lookUp(device, u"0123abcd.probe."_s + m_standin->resolverHost()));

        const QJsonObject page = get(kLogs);
        QCOMPARE(page[u"total"_s], QJsonValue(5));
        QCOMPARE(
            domainsOf(page),
            (QStringList{u"open.spotify.com"_s, u"login.phishing.pelmora.test"_s,
                         u"demo.pelmora.test"_s, u"demo.pelmora.test"_s, u"www.youtube.com"_s}));
        QStringList outcomes;
        for (const QJsonValue& row : page[u"rows"_s].toArray()) {
            outcomes.append(row[u"response_type"_s].toString());
            QCOMPARE(row[u"query_type"_s], QJsonValue(u"A"_s));
            QVERIFY(row[u"response_time_ms"_s].isDouble());
            QVERIFY(QDateTime::fromString(row[u"ts"_s].toString(), Qt::ISODateWithMs).isValid());
        }
        // Spotify is off: its name goes out directly.
        QCOMPARE(outcomes,
                 (QStringList{u"direct"_s, u"blocked"_s, u"cached"_s, u"direct"_s, u"proxied"_s}));
        // The first answer waited for the delay, and the log measured it.
        QVERIFY(page[u"rows"_s][4][u"response_time_ms"_s].toInteger() >= 300);
        // The stored rows agree with the page total.
        QCOMPARE(get(kLogSettings)[u"stored_rows"_s], QJsonValue(5));
    }

    void aFaultCanAimAtOneMethodOfOnePath() {
        m_unexpectedOnPurpose = true; // the faults' answers are the test's own
        // Applies only to PUT on kServices. A GET on the same path is still answered.
        QVERIFY(m_standin->control("POST", u"/faults"_s,
                                   {{u"path"_s, kServices},
                                    {u"method"_s, u"PUT"_s},
                                    {u"action"_s, u"status"_s},
                                    {u"status"_s, 503}}));
        // With "exact", the fault matches kLogs itself and not longer paths such as kLogSettings.
        QVERIFY(m_standin->control("POST", u"/faults"_s,
                                   {{u"path"_s, kLogs},
                                    {u"exact"_s, true},
                                    {u"action"_s, u"status"_s},
                                    {u"status"_s, 500}}));
        QVERIFY(!get(kServices).isEmpty());
        // The PUT is refused with the fault's 503.
        QCOMPARE(
            refusedPut(kServices, changes({change(kYouTube, {{u"enabled"_s, false}})})).statusCode,
            std::optional<int>(503));
        QCOMPARE(get(kLogSettings)[u"enabled"_s], QJsonValue(false));
        // A GET on kLogs itself gets the fault's 500.
        QCOMPARE(test::failureOf<ApiException>(m_api->get(kLogs)).statusCode,
                 std::optional<int>(500));
        // A faulted write changed nothing.
        QCOMPARE(get(kServices)[u"controlled_count"_s], QJsonValue(0));
    }

    void controlRequestsAreChecked() {
        const QString plan = u"/dns/%1/plan"_s.arg(m_account.id);
        // An account that does not exist, a negative limit, a text where a boolean is expected, a
        // bad timestamp, and a fault with an unknown action and method are each expected to be
        // refused.
        QVERIFY(!m_standin->control("GET", u"/dns/acc-999"_s));
        QVERIFY(!m_standin->control("PUT", plan, {{u"max_controllable_services"_s, -1}}));
        QVERIFY(!m_standin->control("PUT", plan, {{u"may_choose_node"_s, u"yes"_s}}));
        QVERIFY(!m_standin->control("POST", u"/dns/%1/logs"_s.arg(m_account.id),
                                    {{u"rows"_s, QJsonArray{QJsonObject{{u"ts"_s, u"x"_s}}}}}));
        QVERIFY(!m_standin->control("POST", u"/faults"_s,
                                    {{u"action"_s, u"hang"_s}, {u"method"_s, u"TRACE"_s}}));
        const std::optional<QJsonObject> summary =
            m_standin->control("GET", u"/dns/"_s + m_account.id);
        QVERIFY(summary);
        // The control summary carries the same objects that the client's GETs return.
        QCOMPARE(summary->value(u"services"_s).toObject(), get(kServices));
        QCOMPARE(summary->value(u"filters"_s).toObject(), get(kFilters));
    }
};

// Runs without a GUI. The client awaits its replies through test::await.
QTEST_GUILESS_MAIN(TestStandinDnsServices)
#include "tst_standin_dns_services.moc"
