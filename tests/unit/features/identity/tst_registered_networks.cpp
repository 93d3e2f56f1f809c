// The registered-networks screen's worded page and its removal: the
// current network's title and colour by the first rule that holds, the
// count and its limit, each address's second line, addresses in Persian
// digits kept left to right, the removal's question; a removal followed by
// a new status, and a refused one saying why and asking nothing more.
#include "features/identity/ip_registrar.h"
#include "features/identity/networks_page.h"
#include "features/identity/registered_networks.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_identity_repository.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeIdentityRepository;

namespace {
QString s(const char* text) {
    return QString::fromUtf8(text);
}
/// "5.1.2.3" as the screen writes it: Persian digits, isolated left to right.
QString shown(const char* persian) {
    // The two code points open and close a Unicode left-to-right isolate, so the dotted Persian
    // digits keep their order inside right-to-left text; every address comparison in these tests
    // expects this wrapping.
    return QChar(0x2066) + s(persian) + QChar(0x2069);
}
IdentityStatus status(const char* json) {
    // This is a shorthand used by countAndRows; currentNetwork builds the same chain inline
    // because its JSON arrives from the data table as a QString.
    return IdentityStatus::fromJson(FakeIdentityRepository::json(s(json)));
}
} // namespace

class TstRegisteredNetworks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row sets up one kind of current network and expects its title, tone, whether it can be
    // registered and whether it is highlighted. The rows cover registered, blocked, below the
    // limit and at the limit.
    void currentNetwork_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("registerable");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("registered")
            << s("{'current_ip':'5.1.2.3','current_ip_registered':true,'active_count':1,"
                 "'max_ips':3}")
            << s("این شبکه ثبت شده است") << int(NetworkTone::good) << false << false;
        // This network is blocked with a warning while zero of three slots are used. Being blocked
        // wins over having room, so the page is neither registerable nor highlighted even though a
        // slot is open.
        QTest::newRow("blocked, with a warning")
            << s("{'current_ip':'5.1.2.3','current_ip_blocked':true,'current_ip_warning':'x',"
                 "'active_count':0,'max_ips':3}")
            << s("این شبکه قابل ثبت نیست") << int(NetworkTone::warning) << false << false;
        QTest::newRow("below the limit")
            << s("{'current_ip':'5.1.2.3','active_count':2,'max_ips':3}") << s("این شبکه ثبت نشده")
            << int(NetworkTone::info) << true << true;
        // At three of three the address is unregistered and highlighted, as in the row above. The
        // full limit turns the tone to warning and removes the register action.
        QTest::newRow("three of three")
            << s("{'current_ip':'5.1.2.3','active_count':3,'max_ips':3}")
            << s("سقف شبکه‌ها پر است") << int(NetworkTone::warning) << false
            << true;
    }
    void currentNetwork() {
        QFETCH(QString, json);
        QFETCH(QString, title);
        QFETCH(int, tone);
        QFETCH(bool, registerable);
        QFETCH(bool, highlighted);
        const NetworksPage page =
            NetworksPage::of(IdentityStatus::fromJson(FakeIdentityRepository::json(json)));
        // Every row carries current_ip, so hasCurrent must hold before the other getters are
        // checked.
        QVERIFY(page.hasCurrent());
        QCOMPARE(page.currentTitle(), title);
        QCOMPARE(int(page.currentTone()), tone);
        QCOMPARE(page.registerable(), registerable);
        QCOMPARE(page.currentHighlighted(), highlighted);
        // The address is the same in all four rows. This shows that digit conversion and isolation
        // apply whichever rule picked the title.
        QCOMPARE(page.currentAddress(), shown("۵.۱.۲.۳"));
    }

    // The six rows cover each kind of second line. An active row shows its organisation, or
    // nothing without one. Three known inactive reasons have their own wording, and an unknown
    // reason falls back to a general inactive label.
    void countAndRows() {
        const NetworksPage page = NetworksPage::of(
            status("{'active_count':3,'max_ips':3,'ips':["
                   "{'id':1,'ip':'5.1.2.3','is_active':true,'is_current':true,'asn_org':'TCI'},"
                   "{'id':2,'ip':'2.2.2.2','is_active':true},"
                   "{'id':3,'ip':'3.3.3.3','is_active':false,'inactive_reason':'replaced'},"
                   "{'id':4,'ip':'4.4.4.4','is_active':false,'inactive_reason':'unverified'},"
                   "{'id':5,'ip':'6.6.6.6','is_active':false,'inactive_reason':'cap'},"
                   "{'id':6,'ip':'7.7.7.7','is_active':false,'inactive_reason':'odd'}]}"));
        // This reply has no current_ip, so there is no current network even though one row is
        // marked is_current.
        QVERIFY(!page.hasCurrent());
        // The count joins active_count and max_ips in Persian digits; three of three also makes
        // atLimit true.
        QCOMPARE(page.count(), s("۳ از ۳"));
        QVERIFY(page.atLimit());
        QStringList details;
        QList<bool> warns;
        // rows() hands back QVariants, so each one is unwrapped to a NetworkRow before its detail
        // and its warning flag are read.
        for (const QVariant& each : page.rows()) {
            details << each.value<NetworkRow>().detail();
            warns << each.value<NetworkRow>().detailWarns();
        }
        QCOMPARE(details, (QStringList{s("TCI"), QString(),
                                       s("با آدرس تازه‌تری جایگزین شده"),
                                       s("تأیید نشده"), s("بیرون از سقف پلن"), s("غیرفعال")}));
        // Only the inactive rows warn, and both lists follow the order of the ips array.
        QCOMPARE(warns, (QList<bool>{false, false, true, true, true, true}));
        const NetworkRow first = page.rows().first().value<NetworkRow>();
        QVERIFY(first.current());
        // The removal question ends with a blank line followed by the row's address, written as it
        // appears on screen.
        QVERIFY(first.removeQuestion().endsWith(s("\n\n") + shown("۵.۱.۲.۳")));
    }

    void removalFetchesTheStatusAgain() {
        FakeIdentityRepository api;
        IpRegistrar registrar(api, [] { return false; });
        RegisteredNetworks networks(registrar, api);
        // removeNow is awaited, but the status request after it may still be queued, so the call
        // log is compared with QTRY_COMPARE.
        test::await(networks.removeNow(4));
        QTRY_COMPARE(api.calls,
                     (QStringList{QStringLiteral("remove 4"), QStringLiteral("status")}));
    }

    void aRefusedRemovalSaysWhy() {
        FakeIdentityRepository api;
        // Only the remove call fails, with a 404 refusal carrying its message.
        api.failCall = QStringLiteral("remove");
        api.failure = FakeIdentityRepository::refusal(404, s("پیدا نشد"));
        IpRegistrar registrar(api, [] { return false; });
        RegisteredNetworks networks(registrar, api);
        QSignalSpy failed(&networks, &RegisteredNetworks::removeFailed);
        // remove is not awaited here; the outcome is observed through the removeFailed spy.
        networks.remove(4);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), s("پیدا نشد"));
        QVERIFY(!networks.removing());
        // After the refusal, removing is false again and no status request follows the failed
        // remove.
        QCOMPARE(api.calls, QStringList{QStringLiteral("remove 4")});
    }
};

QTEST_GUILESS_MAIN(TstRegisteredNetworks)
#include "tst_registered_networks.moc"
