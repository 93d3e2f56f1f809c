// What the referral screen shows, worded in C++: the invitation text (the
// code exactly as sent between « and », the web address last), the toman
// amounts grouped in Persian digits without any rial division, each
// invitee's row (number read left to right, reward only above 0, the tone
// of the status) and the page's lines, earnings and count.
#include "features/referral/referral_page.h"

#include <QtTest>

using namespace pelmora;

// Registers ReferralTone with the meta-type system so it can serve as a data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(pelmora::ReferralTone)

namespace {
// Expected invitations are assembled from these two fixed pieces, so each row varies only the code
// and the address.
const QString kInvitationStart = QStringLiteral(
    "با پلمورا سرویس‌های خارجی بدون تحریم‌شکن باز می‌شوند. با کد معرف من «");
const QString kInvitationMiddle = QStringLiteral("» ثبت‌نام کن: ");

// Every invitee built here gets the same status label, which inviteeRows expects back unchanged
// from statusLabel.
Invitee invitee(const char* phone, const char* status, qint64 reward) {
    return Invitee(QString::fromUtf8(phone), QString::fromUtf8(status), QStringLiteral("برچسب"),
                   reward);
}
} // namespace

class TstReferralPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theInvitation_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QUrl>("web");
        QTest::addColumn<QString>("expected");
        const QString plain = QStringLiteral("PLM00007");
        QTest::newRow("the service's code, the web address last")
            << plain << QUrl(QStringLiteral("https://pelmora.test"))
            << kInvitationStart + plain + kInvitationMiddle +
                   QStringLiteral("https://pelmora.test");
        // %2B and %1 look like QString::arg placeholders; the expected text keeps them exactly, so
        // the code must not go through any further substitution.
        QTest::newRow("a code holding a placeholder stays as it is")
            << QStringLiteral("A%2B%1") << QUrl(QStringLiteral("https://pelmora.test"))
            << kInvitationStart + QStringLiteral("A%2B%1") + kInvitationMiddle +
                   QStringLiteral("https://pelmora.test");
        QTest::newRow("lower case and a dash kept")
            << QStringLiteral("plm-7x") << QUrl(QStringLiteral("https://www.pelmora.test/join"))
            << kInvitationStart + QStringLiteral("plm-7x") + kInvitationMiddle +
                   QStringLiteral("https://www.pelmora.test/join");
    }
    void theInvitation() {
        QFETCH(QString, code);
        QFETCH(QUrl, web);
        QFETCH(QString, expected);
        const QString text = invitationText(code, web);
        QCOMPARE(text, expected);
        // Besides the exact match, the text must end with ": " followed by the address in
        // QUrl::toString form, which holds the address last for every row.
        QVERIFY(text.endsWith(QStringLiteral(": ") + web.toString()));
    }

    void amounts_data() {
        QTest::addColumn<qint64>("tomans");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shortLabel");
        // Digits are Persian and thousands are grouped with the Arabic thousands separator; the
        // short form swaps the currency word for its first letter.
        QTest::newRow("50000") << qint64(50000) << QStringLiteral("۵۰٬۰۰۰ تومان")
                               << QStringLiteral("۵۰٬۰۰۰ ت");
        // Zero still renders, as the Persian zero, in both forms.
        QTest::newRow("0") << qint64(0) << QStringLiteral("۰ تومان") << QStringLiteral("۰ ت");
        // 999 has no separator: grouping only starts at four digits.
        QTest::newRow("999") << qint64(999) << QStringLiteral("۹۹۹ تومان")
                             << QStringLiteral("۹۹۹ ت");
        // Seven digits get two separators, grouped from the right as 1, 234, 567.
        QTest::newRow("1234567") << qint64(1234567) << QStringLiteral("۱٬۲۳۴٬۵۶۷ تومان")
                                 << QStringLiteral("۱٬۲۳۴٬۵۶۷ ت");
    }
    void amounts() {
        QFETCH(qint64, tomans);
        QFETCH(QString, label);
        QFETCH(QString, shortLabel);
        // Both forms take the amount as tomans with no division: 50000 renders as fifty thousand,
        // not as a tenth of it.
        QCOMPARE(tomanLabel(tomans), label);
        QCOMPARE(shortTomanLabel(tomans), shortLabel);
    }

    void statusTones_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<ReferralTone>("tone");
        QTest::newRow("rewarded") << QStringLiteral("rewarded") << ReferralTone::good;
        QTest::newRow("reversed") << QStringLiteral("reversed") << ReferralTone::danger;
        QTest::newRow("qualified") << QStringLiteral("qualified") << ReferralTone::info;
        QTest::newRow("pending") << QStringLiteral("pending") << ReferralTone::muted;
        // Empty, unknown and differently cased statuses all fall back to muted; the match is
        // case-sensitive, so Rewarded is not rewarded.
        QTest::newRow("none") << QString() << ReferralTone::muted;
        QTest::newRow("unknown") << QStringLiteral("frozen") << ReferralTone::muted;
        QTest::newRow("another case") << QStringLiteral("Rewarded") << ReferralTone::muted;
    }
    void statusTones() {
        QFETCH(QString, status);
        QFETCH(ReferralTone, tone);
        QCOMPARE(toneOf(status), tone);
        // The row's tone must agree with toneOf for the same status; the reward of 0 keeps the
        // amount out of this check.
        QCOMPARE(InviteeRow::of(invitee("0912***4567", qPrintable(status), 0)).statusTone(), tone);
    }

    void inviteeRows_data() {
        QTest::addColumn<Invitee>("invitee");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("amount");
        // The phone comes back in Persian digits wrapped in U+2066 and U+2069, the left-to-right
        // isolate and its closing mark, so the number reads left to right inside right-to-left
        // text.
        QTest::newRow("rewarded 50000")
            << invitee("0912***4567", "rewarded", 50000)
            << QStringLiteral("\u2066۰۹۱۲***۴۵۶۷\u2069") << QStringLiteral("۵۰٬۰۰۰ ت");
        QTest::newRow("reward 0: no amount")
            << invitee("0935***0001", "pending", 0) << QStringLiteral("\u2066۰۹۳۵***۰۰۰۱\u2069")
            << QString();
        // Only rewards above zero get an amount: a negative reward yields an empty string, the
        // same as zero.
        QTest::newRow("a negative reward: no amount")
            << invitee("0912***4567", "reversed", -50000)
            << QStringLiteral("\u2066۰۹۱۲***۴۵۶۷\u2069") << QString();
        // An empty phone yields an empty string with no isolate marks around it, while a reward of
        // 1 still shows as the Persian one.
        QTest::newRow("no number")
            << invitee("", "pending", 1) << QString() << QStringLiteral("۱ ت");
    }
    void inviteeRows() {
        QFETCH(Invitee, invitee);
        QFETCH(QString, phone);
        QFETCH(QString, amount);
        const InviteeRow row = InviteeRow::of(invitee);
        QCOMPARE(row.phone(), phone);
        QCOMPARE(row.amount(), amount);
        // hasAmount must agree with amount being non-empty, so either can decide whether the
        // amount is shown.
        QCOMPARE(row.hasAmount(), !amount.isEmpty());
        QCOMPARE(row.statusLabel(), QStringLiteral("برچسب"));
    }

    void thePage() {
        // The three invitees cover a rewarded, a pending and a qualified row, in that order.
        const ReferralOverview overview({.enabled = true,
                                         .code = QStringLiteral("PLM00007"),
                                         .referrerRewardToman = 50000,
                                         .refereeRewardToman = 20000,
                                         .minPurchaseToman = 100000,
                                         .totalEarnedToman = 1250000,
                                         .invited = {invitee("0912***4567", "rewarded", 50000),
                                                     invitee("0935***0001", "pending", 0),
                                                     invitee("0901***7777", "qualified", 50000)}});
        const ReferralPage page = ReferralPage::of(overview);
        QVERIFY(page.enabled());
        QCOMPARE(page.code(), QStringLiteral("PLM00007"));
        // The referee line embeds refereeRewardToman, 20000, as a full toman label with a
        // separator.
        QCOMPARE(
            page.refereeLine(),
            QStringLiteral(
                "دوستتان با کد شما ثبت‌نام می‌کند و ۲۰٬۰۰۰ تومان هدیه "
                "می‌گیرد."));
        // The purchase line holds two amounts: minPurchaseToman, 100000, first, then
        // referrerRewardToman, 50000.
        QCOMPARE(
            page.purchaseLine(),
            QStringLiteral(
                "وقتی اولین خریدش را — دست‌کم ۱۰۰٬۰۰۰ تومان — انجام داد، "
                "۵۰٬۰۰۰ تومان به کیف پول شما اضافه می‌شود."));
        QVERIFY(page.showsEarnings());
        // The earnings use the long label: 1250000 becomes three groups of digits with two
        // separators.
        QCOMPARE(page.earned(), QStringLiteral("۱٬۲۵۰٬۰۰۰ تومان"));
        // The count is the number of invited entries, three, not the number rewarded.
        QCOMPARE(page.inviteeCount(), QStringLiteral("۳"));
        QVERIFY(page.hasInvitees());
        QCOMPARE(page.rows().size(), 3);
        // Rows keep the input order, so index 1 is the pending invitee and index 2 the qualified
        // one, whose tone is info.
        QCOMPARE(page.rows()[1].phone(), QStringLiteral("\u2066۰۹۳۵***۰۰۰۱\u2069"));
        QCOMPARE(page.rows()[2].statusTone(), ReferralTone::info);
        // qmlRows exposes the same three rows in their QML form.
        QCOMPARE(page.qmlRows().size(), 3);
    }

    void earningsShowOnlyAboveZero_data() {
        QTest::addColumn<qint64>("earned");
        QTest::addColumn<bool>("shows");
        QTest::newRow("0") << qint64(0) << false;
        QTest::newRow("negative") << qint64(-5000) << false;
        QTest::newRow("1") << qint64(1) << true;
    }
    void earningsShowOnlyAboveZero() {
        QFETCH(qint64, earned);
        QFETCH(bool, shows);
        // Only enabled and the total are set; every other Parts field keeps its default, so only
        // the total decides showsEarnings.
        ReferralOverview::Parts parts;
        parts.enabled = true;
        parts.totalEarnedToman = earned;
        const ReferralPage page = ReferralPage::of(ReferralOverview(parts));
        QCOMPARE(page.showsEarnings(), shows);
    }

    void noInvitees() {
        // A default ReferralOverview is disabled and has no invitees, yet the count still renders,
        // as the Persian zero.
        const ReferralPage page = ReferralPage::of(ReferralOverview());
        QVERIFY(!page.enabled());
        QVERIFY(!page.hasInvitees());
        QCOMPARE(page.inviteeCount(), QStringLiteral("۰"));
    }
};

QTEST_GUILESS_MAIN(TstReferralPage)
#include "tst_referral_page.moc"
