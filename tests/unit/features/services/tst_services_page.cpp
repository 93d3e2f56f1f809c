// What the services screen shows of a profile: the lock of each service
// under each kind of plan, the plan banner, the tiles' words and route
// chip, the category counts and the node picker's groups.
#include "features/services/service_lock.h"
#include "features/services/services_page.h"
#include "tests/support/fakes/fake_services_repository.h"

#include <QtTest>

using namespace pelmora;
using test::FakeServicesRepository;

namespace {
/// Services: 1 on/default, 2 off, 3 premium on/default, 4 on with node 2.
ProfileState profileWith(QJsonValue limit, bool mayChooseNode = true) {
    // Service 3 passes the extra true that marks it premium, and service 4 passes node 2 as its
    // last argument. With a limit of 2, service 2 (off) and service 4 (on node 2) use both units,
    // so services 1 and 3 are the untouched ones.
    const QJsonArray services{
        FakeServicesRepository::service(1, QStringLiteral("یک"), true),
        FakeServicesRepository::service(2, QStringLiteral("دو"), false),
        FakeServicesRepository::service(3, QStringLiteral("سه"), true, true),
        FakeServicesRepository::service(4, QStringLiteral("چهار"), true, false, 2)};
    // Node 1 has a lowercase country code and node 2 an uppercase one. The tile test expects node
    // 1's name as the route label of service 1 and node 2's name for the pinned service 4.
    const QJsonArray nodes{
        FakeServicesRepository::node(1, QStringLiteral("فرانکفورت"), QStringLiteral("de")),
        FakeServicesRepository::node(2, QStringLiteral("آمستردام"), QStringLiteral("NL"))};
    // The limit goes in as a QJsonValue so that one helper covers all three plan kinds:
    // QJsonValue() means no limit, 0 means the free tier, and a positive count is an allowance.
    // The reply passes through fromJson, so every test reads the profile the way a real reply is
    // read.
    return ProfileState::fromJson(
        FakeServicesRepository::profile(services, limit, mayChooseNode, nodes));
}

// Only the first category is searched, because the fixture puts every service there. The result is
// a reference into the profile, so callers keep the profile as a named local that outlives the
// tile or lock built from it.
const ServiceState& serviceOf(const ProfileState& profile, qint64 id) {
    for (const ServiceState& service : profile.categories().at(0).services) {
        if (service.id() == id)
            return service;
    }
    // qFatal ends the process, so an unknown id stops the whole run instead of reaching the end of
    // the function.
    qFatal("no service %lld", id);
}

// The allowance-spent notice, shared by both locked rows with limit 2; the count in it is written
// in Persian digits.
const QString spent2 = QStringLiteral(
    "سقف پلن شما ۲ سرویس است و پر شده. برای این سرویس، یکی از "
    "سرویس‌های دیگر را به حالت پیش‌فرض برگردانید.");
// The free-tier notice, expected only on a service that is still at its default.
const QString freeTier = QStringLiteral(
    "در پلن رایگان همهٔ سرویس‌ها روشن است و تغییر نمی‌کند.");
// The premium notice. It also appears in the locked tile's accessible name after the service name.
const QString premium =
    QStringLiteral("این سرویس فقط با اشتراک فعال کار می‌کند.");
} // namespace

class TestServicesPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With limit 2 spent, the lock depends on the service's state: untouched services are locked
    // even when premium, while the two away from default may go back. Under the free tier, the
    // premium notice wins over the free-tier one for service 3. With no limit, nothing is locked,
    // premium included.
    void locks_data() {
        QTest::addColumn<QJsonValue>("limit");
        QTest::addColumn<qint64>("service");
        QTest::addColumn<QString>("lock");
        // Fixture: 2 off and 4 pinned, so 2 services are away from default.
        QTest::newRow("allowance spent: on/default locked") << QJsonValue(2) << qint64(1) << spent2;
        QTest::newRow("allowance spent: premium on/default too")
            << QJsonValue(2) << qint64(3) << spent2;
        QTest::newRow("allowance spent: an off one may go back")
            << QJsonValue(2) << qint64(2) << QString();
        QTest::newRow("allowance spent: a pinned one may go back")
            << QJsonValue(2) << qint64(4) << QString();
        QTest::newRow("units left") << QJsonValue(3) << qint64(1) << QString();
        QTest::newRow("free: premium first") << QJsonValue(0) << qint64(3) << premium;
        QTest::newRow("free: default") << QJsonValue(0) << qint64(1) << freeTier;
        QTest::newRow("free: away from default") << QJsonValue(0) << qint64(2) << QString();
        QTest::newRow("no limit: premium unlocked") << QJsonValue() << qint64(3) << QString();
        QTest::newRow("no limit: default unlocked") << QJsonValue() << qint64(1) << QString();
    }
    // A missing lock is compared as an empty string, so rows that expect no lock hold QString().
    void locks() {
        QFETCH(QJsonValue, limit);
        QFETCH(qint64, service);
        QFETCH(QString, lock);
        const ProfileState profile = profileWith(limit);
        const std::optional<ServiceLock> found =
            serviceLockFor(profile, serviceOf(profile, service));
        QCOMPARE(found ? found->text() : QString(), lock);
    }

    // Only mayChooseNode matters here. With it true there is no node lock, and with it false the
    // lock carries the plan notice.
    void nodeLock() {
        QVERIFY(!nodeLockFor(profileWith(QJsonValue(), true)));
        QCOMPARE(nodeLockFor(profileWith(QJsonValue(), false))->text(),
                 QStringLiteral("انتخاب مسیر خروج در پلن فعلی شما نیست."));
    }

    // Each row gives the expected title and text, plus two flags: whether the plan lets the user
    // control nothing, and whether the allowance is used up.
    void banners_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("controlsNothing");
        QTest::addColumn<bool>("spent");
        const QJsonArray plain{FakeServicesRepository::service(1, QStringLiteral("یک"), true)};
        const QJsonArray withPremium{
            FakeServicesRepository::service(1, QStringLiteral("یک"), true),
            FakeServicesRepository::service(2, QStringLiteral("دو"), false, true)};
        // Removing plan_name shows that the no-limit title is a fixed heading and not taken from
        // the plan name.
        QJsonObject unlimited = FakeServicesRepository::profile(plain, QJsonValue(), true);
        unlimited.remove(QStringLiteral("plan_name"));
        QTest::newRow("no limit, no plan name")
            << unlimited << QStringLiteral("کنترل کامل")
            << QStringLiteral(
                   "هر سرویس را می‌توانید خاموش کنید یا روی مسیر دلخواه بگذارید؛ "
                   "محدودیتی در تعداد نیست.")
            << false << false;
        // plan_name is kept, so the expected title is the plan name the repository helper puts in.
        // Service 2 is off, so 1 of 3 units is used and 2 are left, all written in Persian digits.
        QJsonObject left = FakeServicesRepository::profile(withPremium, 3, true);
        QTest::newRow("units left")
            << left << QStringLiteral("پایه")
            << QStringLiteral("۱ از ۳ سرویس تنظیم شده؛ ۲ مورد باقی مانده.") << false << false;
        // Limit 1 with the same single changed service leaves none, which is the only row where
        // spent is true.
        QJsonObject spent = FakeServicesRepository::profile(withPremium, 1, true);
        spent.remove(QStringLiteral("plan_name"));
        QTest::newRow("none left")
            << spent << QStringLiteral("سقف تنظیم")
            << QStringLiteral(
                   "سقف ۱ سرویس پر شده. برای تنظیم سرویس تازه، یکی از سرویس‌های "
                   "تغییریافته را به حالت پیش‌فرض برگردانید.")
            << false << true;
        // Free rows check the title and flags but leave the text empty. The title differs by
        // whether any service is premium.
        QTest::newRow("free with premium")
            << FakeServicesRepository::profile(withPremium, 0, false)
            << QStringLiteral("سرویس‌های رایگان روشن است") << QString()
            << true << false;
        QTest::newRow("free without premium")
            << FakeServicesRepository::profile(plain, 0, false)
            << QStringLiteral("همهٔ سرویس‌ها روشن است") << QString() << true
            << false;
    }
    // The text is compared only when the row supplies one, so the free rows test the title and
    // flags alone.
    void banners() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, controlsNothing);
        QFETCH(bool, spent);
        const PlanBanner banner = PlanBanner::of(ProfileState::fromJson(reply));
        QCOMPARE(banner.title(), title);
        if (!text.isEmpty())
            QCOMPARE(banner.text(), text);
        QCOMPARE(banner.controlsNothing(), controlsNothing);
        QCOMPARE(banner.spent(), spent);
    }

    void tiles() {
        // This is a free profile in which choosing a node is also refused. The tiles below read
        // their locks from it.
        const ProfileState free = profileWith(0, false);
        // Premium-locked: the warning word, a lock, the notice on tap, no
        // route chip, no toggle state.
        const ServiceTile locked = ServiceTile::of(free, serviceOf(free, 3), false);
        QCOMPARE(locked.statusText(), QStringLiteral("نیازمند اشتراک"));
        QCOMPARE(locked.statusTone(), ServiceStatusTone::warning);
        QVERIFY(!locked.showsDot() && locked.opensPremium() && !locked.toggles());
        QVERIFY(!locked.showsRouteChip() && !locked.showsStar());
        QCOMPARE(locked.accessibleName(), QStringLiteral("سه — ") + premium);
        // Free-tier default: its dot, "روشن", nothing on tap, the chip for
        // its effective node.
        const ServiceTile plain = ServiceTile::of(free, serviceOf(free, 1), false);
        // A free-tier default tile shows its dot but neither toggles nor opens the premium notice.
        // It still shows a route chip.
        QVERIFY(plain.showsDot() && !plain.toggles() && !plain.opensPremium());
        QCOMPARE(plain.statusText(), QStringLiteral("روشن"));
        QVERIFY(plain.showsRouteChip());
        QCOMPARE(plain.routeLabel(), QStringLiteral("فرانکفورت"));

        // Limit 2 is spent here. Service 1 is locked, so it has no dot and no toggle, while the
        // off service 2 may still toggle back; it reads as off on the default route and is not
        // pinned.
        const ProfileState spent = profileWith(2);
        const ServiceTile allowance = ServiceTile::of(spent, serviceOf(spent, 1), false);
        QVERIFY(!allowance.showsDot() && !allowance.toggles());
        const ServiceTile off = ServiceTile::of(spent, serviceOf(spent, 2), false);
        QVERIFY(off.toggles());
        QCOMPARE(off.statusText(), QStringLiteral("خاموش"));
        QCOMPARE(off.routeLabel(), QStringLiteral("مسیر پیش‌فرض"));
        QVERIFY(!off.routePinned());
        // Busy: no tap does anything.
        QVERIFY(!ServiceTile::of(spent, serviceOf(spent, 2), true).toggles());
        // Pinned: its node, marked pinned; a premium service it may use
        // shows the star.
        const ProfileState unlimited = profileWith(QJsonValue());
        // With no limit, service 4 reads as pinned to node 2. The premium service 3 is usable, so
        // it shows the star.
        const ServiceTile pinned = ServiceTile::of(unlimited, serviceOf(unlimited, 4), false);
        QVERIFY(pinned.routePinned());
        QCOMPARE(pinned.routeLabel(), QStringLiteral("آمستردام"));
        QVERIFY(ServiceTile::of(unlimited, serviceOf(unlimited, 3), false).showsStar());
    }

    // The effective node 99 is not among the profile's nodes, so the tile falls back to the
    // default-route wording instead of an empty label.
    void unknownEffectiveNodeReadsDefaultRoute() {
        QJsonObject reply = FakeServicesRepository::profile(
            {FakeServicesRepository::service(1, QStringLiteral("یک"), true, false, 99)},
            QJsonValue(), true);
        const ProfileState profile = ProfileState::fromJson(reply);
        const ServiceTile tile = ServiceTile::of(profile, serviceOf(profile, 1), false);
        QCOMPARE(tile.routeLabel(), QStringLiteral("مسیر پیش‌فرض"));
    }

    void sections() {
        // The busy set {2} names a service id. Tiles keep the fixture order, so service 2 is tile
        // 1. The count "3 of 4" in Persian digits counts the services that are on, since service 2
        // is off.
        const ServicesPage page = ServicesPage::of(profileWith(QJsonValue()), {2});
        QCOMPARE(page.sections().size(), 1);
        const ServiceSection& section = page.sections().at(0);
        QCOMPARE(section.countText(), QStringLiteral("۳ از ۴"));
        QVERIFY(section.anyOn());
        QCOMPARE(section.tiles().size(), 4);
        QVERIFY(section.tiles().at(1).busy());
        QVERIFY(!section.tiles().at(0).busy());
        // The premium detail opens with a phrase naming the plan the repository helper supplies.
        QVERIFY(page.premiumDetail().startsWith(QStringLiteral("روی پلن پایه ")));
    }

    // Country codes are grouped without regard to case and shown in upper case, so "de" and "DE"
    // form one DE group. Within a group, input order is kept, so node 4 comes second. Nodes with
    // no code share one group, which comes last with an empty code.
    void nodeGroups() {
        const QList<NodeChoice> nodes{
            NodeChoice(1, QStringLiteral("a"), QStringLiteral("de"), std::nullopt, false),
            NodeChoice(2, QStringLiteral("b"), QStringLiteral("NL"), std::nullopt, false),
            NodeChoice(3, QStringLiteral("c"), std::nullopt, std::nullopt, false),
            NodeChoice(4, QStringLiteral("d"), QStringLiteral("DE"), std::nullopt, true),
            NodeChoice(5, QStringLiteral("e"), std::nullopt, std::nullopt, false)};
        const QList<NodeGroup> groups = nodeGroupsOf(nodes);
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).code(), QStringLiteral("DE"));
        QCOMPARE(groups.at(0).nodes().size(), 2);
        QCOMPARE(groups.at(0).nodes().at(1).id(), 4);
        QCOMPARE(groups.at(1).code(), QStringLiteral("NL"));
        QCOMPARE(groups.at(2).code(), QString());
        QCOMPARE(groups.at(2).nodes().size(), 2);
    }
};

// The test needs only a core application and no GUI. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestServicesPage)
#include "tst_services_page.moc"
