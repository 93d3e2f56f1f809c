// What the home screen's identity strip says for each registrar state:
// the title by phase, the registrar's message first, else the address the
// service sees (the DNS side when known) with its organisation, and when
// it offers another try.
#include "features/home/identity_strip.h"

#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;

namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Same single-quote rewriting as elsewhere, read into an IdentityStatus.
IdentityStatus status(const char* text) {
    QByteArray written(text);
    written.replace('\'', '"');
    return IdentityStatus::fromJson(QJsonDocument::fromJson(written).object());
}

// Builds from a default state through copyWith, leaving the message empty unless given.
IpRegistrarState state(RegistrarPhase phase, std::optional<IdentityStatus> status,
                       std::optional<QString> message = std::nullopt) {
    return IpRegistrarState().copyWith({.phase = phase, .status = status, .message = message});
}

} // namespace

class TstIdentityStrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Addresses appear with Persian digits; " — " and the org follow only when the side shown has
    // an org, and the DNS address replaces the current one when present.
    void strip_data() {
        QTest::addColumn<IpRegistrarState>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("retry");
        const IdentityStatus registered =
            status("{'current_ip':'5.160.1.2','current_ip_registered':true,"
                   "'current_ip_org':'Net A','active_count':1,'max_ips':3}");
        // With no status the fixed loading text shows and no retry is offered.
        QTest::newRow("no status yet")
            << IpRegistrarState() << s("شبکهٔ فعلی") << s("در حال خواندن وضعیت شبکه…") << false;
        QTest::newRow("registered, current address with its org")
            << state(RegistrarPhase::registered, registered) << s("این شبکه ثبت شده است")
            << s("۵.۱۶۰.۱.۲ — Net A") << false;
        QTest::newRow("the DNS side wins, with its own org")
            << state(RegistrarPhase::idle,
                     status("{'current_ip':'5.160.1.2','current_ip_org':'Net A',"
                            "'dns_ip':'2.144.9.9','dns_ip_org':'Net B','max_ips':3}"))
            << s("شبکهٔ فعلی") << s("۲.۱۴۴.۹.۹ — Net B") << true;
        QTest::newRow("DNS side without an org shows no other org")
            << state(RegistrarPhase::idle,
                     status("{'current_ip':'5.160.1.2','current_ip_org':'Net A',"
                            "'dns_ip':'2.144.9.9','current_ip_registered':true}"))
            << s("شبکهٔ فعلی") << s("۲.۱۴۴.۹.۹") << false;
        QTest::newRow("no address at all")
            << state(RegistrarPhase::idle, status("{}")) << s("شبکهٔ فعلی")
            << s("نشانی این شبکه هنوز مشخص نیست.") << false;
        QTest::newRow("proving") << state(RegistrarPhase::proving,
                                          status("{'current_ip':'5.160.1.2','max_ips':3}"))
                                 << s("در حال ثبت این شبکه") << s("۵.۱۶۰.۱.۲") << true;
        // The refused phase shows the registrar's message instead of an address, and offers a
        // retry even though the status says registered.
        QTest::newRow("refused: the message, and a retry")
            << state(RegistrarPhase::refused, registered, s("ثبت خودکار این شبکه ممکن نشد."))
            << s("این شبکه ثبت نشد") << s("ثبت خودکار این شبکه ممکن نشد.") << true;
        // At 3 of 3 active addresses no retry is offered, although the address is not registered.
        QTest::newRow("limit reached: no retry")
            << state(RegistrarPhase::idle,
                     status("{'current_ip':'5.160.1.2','active_count':3,'max_ips':3}"))
            << s("شبکهٔ فعلی") << s("۵.۱۶۰.۱.۲") << false;
    }
    void strip() {
        QFETCH(IpRegistrarState, state);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, retry);
        const IdentityStrip strip = identityStrip(state);
        QCOMPARE(strip.title, title);
        QCOMPARE(strip.subtitle, subtitle);
        QCOMPARE(strip.offersRetry, retry);
    }

    // The strip shows when connected, or when a status exists even while disconnected.
    void shownWhileConnectedOrWithAStatus() {
        QVERIFY(!identityStripShown(false, IpRegistrarState()));
        QVERIFY(identityStripShown(true, IpRegistrarState()));
        QVERIFY(identityStripShown(false, state(RegistrarPhase::idle, status("{}"))));
    }
};

QTEST_GUILESS_MAIN(TstIdentityStrip)
#include "tst_identity_strip.moc"
