// The services profile and the content filters as the service sends them:
// lenient where the reply may leave things out, unreadable where it has a
// value of the wrong type; the derived values, the changes a write sends,
// and the sets and locks of the filters.
#include "core/network/api_exception.h"
#include "features/services/filters_state.h"
#include "features/services/profile_state.h"
#include "features/services/service_change.h"
#include "tests/support/json_text.h"

#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;
using test::failsUnreadable;

namespace {
// The test texts use single quotes for keys and strings, and the support helper turns them into a
// JSON object.
QJsonObject json(const char* text) {
    return test::jsonObject(text);
}
} // namespace

class TestServicesRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each odd value exercises one lenient rule. Non-objects among categories and services are
    // skipped, and a services value that is not a list gives an empty category. A blank icon is
    // absent, the string 'true' is not premium, and enabled 1 is not on. Fractional numbers are
    // truncated: 3.9 gives 3, 2.5 gives 2 and 2.7 gives 2. nodes as an object gives an empty list.
    // remaining is 2 − 1 = 1.
    void profileReadsLeniently() {
        const ProfileState profile = ProfileState::fromJson(json(
            "{'categories': [{'name': 'ویدیو', 'slug': 'video', 'icon': 7, 'services': ["
            "  {'id': 1, 'name': 'YouTube', 'icon': '  ', 'enabled': true, 'is_premium': 'true',"
            "   'proxy_node_id': 3.9, 'effective_node_id': null},"
            "  'not an object',"
            "  {'id': 2.5, 'enabled': 1}]},"
            " 42, {'name': 'خالی', 'services': 'none'}],"
            " 'nodes': {'id': 1}, 'max_controllable_services': 2.7, 'may_choose_node': 'yes',"
            " 'controlled_count': 1, 'profile_id': 9, 'all_services_enabled': false}"));
        QCOMPARE(profile.categories().size(), 2);
        const QList<ServiceState> all = profile.allServices();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(0).name(), QStringLiteral("YouTube"));
        QVERIFY(!all.at(0).icon());           // trimmed to nothing: absent
        QVERIFY(!all.at(0).isPremium());      // only the literal true counts
        QCOMPARE(all.at(0).proxyNodeId(), 3); // truncated
        QVERIFY(!all.at(0).effectiveNodeId());
        QCOMPARE(all.at(1).id(), 2);
        QVERIFY(!all.at(1).enabled());
        QVERIFY(profile.categories().at(1).services.isEmpty());
        QVERIFY(profile.nodes().isEmpty()); // not a list: empty
        QCOMPARE(profile.maxControllableServices(), 2);
        QVERIFY(!profile.mayChooseNode());
        QCOMPARE(profile.remaining(), 1);
        QVERIFY(profile.mayControlAnything());
    }

    // The remaining column uses -1 to stand for an empty optional, matched through value_or(-1).
    void profileDerivedValues_data() {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("controlled");
        QTest::addColumn<bool>("mayControl");
        QTest::addColumn<int>("remaining"); // -1: none
        // A null limit gives no remaining count at all. A limit of 0 means nothing may be
        // controlled. Four controlled against a limit of 2 reads as 0 remaining rather than −2,
        // and control is still allowed.
        QTest::newRow("no limit") << QStringLiteral("null") << 5 << true << -1;
        QTest::newRow("free") << QStringLiteral("0") << 0 << false << 0;
        QTest::newRow("units left") << QStringLiteral("3") << 1 << true << 2;
        QTest::newRow("over the limit") << QStringLiteral("2") << 4 << true << 0;
    }
    void profileDerivedValues() {
        QFETCH(QString, limit);
        QFETCH(int, controlled);
        QFETCH(bool, mayControl);
        QFETCH(int, remaining);
        // The limit is spliced in as raw JSON, so "null" becomes a JSON null and not a string.
        const QByteArray text = "{'max_controllable_services': " + limit.toUtf8() +
                                ", 'controlled_count': " + QByteArray::number(controlled) + "}";
        const ProfileState profile = ProfileState::fromJson(json(text.constData()));
        QCOMPARE(profile.mayControlAnything(), mayControl);
        QCOMPARE(profile.remaining().value_or(-1), remaining);
    }

    // Each row puts a single wrong-typed value in an otherwise empty reply. This includes fields
    // the profile does not use, so a wrong type anywhere makes the whole reply unreadable. A
    // service with no id fails, though a fractional id reads.
    void profileRejectsWrongTypes_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("unused number as text") << QStringLiteral("{'profile_id': 'x'}");
        QTest::newRow("unused flag as number") << QStringLiteral("{'safe_search': 1}");
        QTest::newRow("plan name as number") << QStringLiteral("{'plan_name': 3}");
        QTest::newRow("limit as text") << QStringLiteral("{'max_controllable_services': '2'}");
        QTest::newRow("service without id")
            << QStringLiteral("{'categories': [{'services': [{'name': 'x'}]}]}");
        QTest::newRow("node id as text") << QStringLiteral("{'nodes': [{'id': '1'}]}");
    }
    void profileRejectsWrongTypes() {
        QFETCH(QString, reply);
        const QByteArray text = reply.toUtf8();
        // failsUnreadable runs the lambda and checks that reading fails as unreadable. (void)
        // discards the profile, and text is captured by reference, so it outlives the call.
        QVERIFY(failsUnreadable([&] { (void)ProfileState::fromJson(json(text.constData())); }));
    }

    // The country code is trimmed but keeps its case. nodeById takes an optional id; both an empty
    // id and an unknown id give no node.
    void nodeById() {
        const ProfileState profile = ProfileState::fromJson(
            json("{'nodes': [{'id': 4, 'name': 'استانبول', 'country_code': ' tr '}]}"));
        QCOMPARE(profile.nodeById(4)->countryCode(), QStringLiteral("tr"));
        QVERIFY(!profile.nodeById(5));
        QVERIFY(!profile.nodeById(std::nullopt));
    }

    // Each change holds service_id plus exactly one other key. Returning to the default route is
    // sent as clear_node true, not as a null node id.
    void changesSendOneKeyEach() {
        QCOMPARE(ServiceChange::switching(7, false).toJson(),
                 json("{'service_id': 7, 'enabled': false}"));
        QCOMPARE(ServiceChange::pinning(7, 3).toJson(),
                 json("{'service_id': 7, 'proxy_node_id': 3}"));
        QCOMPARE(ServiceChange::defaultRoute(7).toJson(),
                 json("{'service_id': 7, 'clear_node': true}"));
    }

    // A non-object filter is dropped and domain_count 1200.6 truncates to 1200. Only string
    // providers are kept, in order, and the string 'true' does not switch safe search on. With no
    // label in the reply, the default Persian label is used.
    void filtersRead() {
        const FiltersState state = FiltersState::fromJson(
            json("{'allowed': true, 'filters': [{'category': 'ads', 'enabled': true,"
                 " 'domain_count': 1200.6}, 'x'], 'safe_search_providers': ['Google', 3, 'Bing'],"
                 " 'safe_search': 'true'}"));
        QCOMPARE(state.filters().size(), 1);
        QCOMPARE(state.filters().at(0).domainCount(), 1200);
        QCOMPARE(state.safeSearchLabel(), QStringLiteral("جست‌وجوی ایمن"));
        QCOMPARE(state.safeSearchProviders(),
                 (QStringList{QStringLiteral("Google"), QStringLiteral("Bing")}));
        QVERIFY(!state.safeSearch());
        // Unlike the profile's services, a filters value that is not a list, or a label that is a
        // number, makes the reply unreadable.
        QVERIFY(failsUnreadable([] { (void)FiltersState::fromJson(json("{'filters': 'none'}")); }));
        QVERIFY(failsUnreadable(
            [] { (void)FiltersState::fromJson(json("{'safe_search_label': 1}")); }));
    }

    // categoriesWith returns the whole set to send after one change. The currently enabled
    // categories stay in reply order, a newly enabled one is appended, a disabled one is removed,
    // and an already-enabled one is never repeated.
    void categorySets_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("sent");
        // Enabled now: a and c (of a, b, c).
        QTest::newRow("switch one on: all three, the new one last")
            << QStringLiteral("b") << true
            << QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")};
        QTest::newRow("switch one of two off")
            << QStringLiteral("a") << false << QStringList{QStringLiteral("c")};
        QTest::newRow("on again: once")
            << QStringLiteral("c") << true << QStringList{QStringLiteral("a"), QStringLiteral("c")};
    }
    void categorySets() {
        QFETCH(QString, key);
        QFETCH(bool, on);
        QFETCH(QStringList, sent);
        const FiltersState state = FiltersState::fromJson(
            json("{'filters': [{'category': 'a', 'enabled': true}, {'category': 'b'},"
                 " {'category': 'c', 'enabled': true}]}"));
        QCOMPARE(state.categoriesWith(key, on), sent);
        // Switching off the only enabled category gives an empty list.
        const FiltersState last =
            FiltersState::fromJson(json("{'filters': [{'category': 'a', 'enabled': true}]}"));
        QCOMPARE(last.categoriesWith(QStringLiteral("a"), false), QStringList());
    }

    // The rows fix an order of checks. An enabled filter is never locked, even when not allowed
    // and not available. After that, a filter that is not available gets the not-published notice
    // before the plan is considered. A plan without filters is named when plan_name is given and
    // described generically otherwise.
    void filterLocks_data() {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("lock");
        QTest::newRow("enabled never locked") << false << QString() << true << false << QString();
        QTest::newRow("not published") << true << QString() << false << false
                                       << QStringLiteral("فهرست این دسته هنوز منتشر نشده است.");
        QTest::newRow("plan without filters, named")
            << false << QStringLiteral("پایه") << false << true
            << QStringLiteral("فیلتر محتوا در پلن پایه شما نیست.");
        QTest::newRow("plan without filters, unnamed")
            << false << QString() << false << true
            << QStringLiteral("فیلتر محتوا در پلن فعلی شما نیست.");
        QTest::newRow("allowed") << true << QString() << false << true << QString();
    }
    void filterLocks() {
        QFETCH(bool, allowed);
        QFETCH(QString, plan);
        QFETCH(bool, enabled);
        QFETCH(bool, available);
        QFETCH(QString, lock);
        QJsonObject filter{{QStringLiteral("category"), QStringLiteral("a")},
                           {QStringLiteral("enabled"), enabled},
                           {QStringLiteral("available"), available}};
        // The reply is built from QJson objects instead of text, so each row's booleans and plan
        // name go in directly.
        QJsonObject reply{{QStringLiteral("allowed"), allowed},
                          {QStringLiteral("plan_name"), plan},
                          {QStringLiteral("filters"), QJsonArray{filter}}};
        const FiltersState state = FiltersState::fromJson(reply);
        // A missing lock compares as an empty string, which the unlocked rows expect.
        QCOMPARE(state.lockFor(state.filters().at(0)).value_or(QString()), lock);
    }

    // As with filters, safe search that is already on carries no lock even when the plan does not
    // allow it. When it is off, the lock names the plan generically.
    void safeSearchLock() {
        const FiltersState off = FiltersState::fromJson(json("{'allowed': false}"));
        QCOMPARE(
            off.safeSearchLock(),
            QStringLiteral("جست‌وجوی ایمن در پلن فعلی شما نیست."));
        const FiltersState on =
            FiltersState::fromJson(json("{'allowed': false, 'safe_search': true}"));
        QVERIFY(!on.safeSearchLock());
    }
};

// The test needs only a core application and no GUI. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestServicesRecords)
#include "tst_services_records.moc"
