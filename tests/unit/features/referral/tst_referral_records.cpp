// The referral overview as the service sends it: the programme counts as
// running only for JSON true, missing keys take their defaults, the amounts
// stay tomans (truncated, never divided), `counts` is checked and dropped,
// and of `invited` only the objects become invitees, in order. A present
// value of the wrong type refuses the whole reply.
#include "features/referral/referral_overview.h"
#include "tests/support/json_text.h"

#include <QtTest>

using namespace pelmora;
using test::jsonObject;

namespace {

/// The stand-in's overview of a running programme with one invitee.
QByteArray full() {
    // The counts object agrees with the single invitee, but fullParts has no field for it, since
    // reading checks counts and drops it.
    return "{'enabled':true,'code':'PLM00007','referrer_reward_toman':50000,"
           "'referee_reward_toman':20000,'min_purchase_toman':100000,"
           "'total_earned_toman':50000,"
           "'counts':{'invited':1,'pending':0,'qualified':0,'rewarded':1,'reversed':0},"
           "'invited':[{'phone_masked':'0912***4567','status':'rewarded',"
           "'status_label':'پاداش واریز شد','reward_toman':50000}]}";
}

// The overview full() should read to, field for field; the rows below copy it and change one
// field.
ReferralOverview::Parts fullParts() {
    return {.enabled = true,
            .code = QStringLiteral("PLM00007"),
            .referrerRewardToman = 50000,
            .refereeRewardToman = 20000,
            .minPurchaseToman = 100000,
            .totalEarnedToman = 50000,
            .invited = {Invitee(QStringLiteral("0912***4567"), QStringLiteral("rewarded"),
                                QStringLiteral("پاداش واریز شد"), 50000)}};
}

/// `full()` with `key` set to `value` (JSON text).
QJsonObject fullWith(const char* key, const char* value) {
    // The value is parsed by wrapping it as {'v': value} and taking v back out, so any JSON value,
    // null, arrays and numbers included, can replace the key.
    QJsonObject object = jsonObject(full());
    object.insert(QString::fromLatin1(key),
                  jsonObject(QByteArray("{'v':") + value + "}").value(QLatin1String("v")));
    return object;
}

} // namespace

class TstReferralRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reading_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<ReferralOverview>("expected");

        QTest::newRow("everything given") << jsonObject(full()) << ReferralOverview(fullParts());

        ReferralOverview::Parts off = fullParts();
        off.enabled = false;
        // Neither 1 nor the string 'true' is JSON true, so the programme reads as off while every
        // other field reads as in full().
        QTest::newRow("enabled 1 is off") << fullWith("enabled", "1") << ReferralOverview(off);
        QTest::newRow("enabled 'true' is off")
            << fullWith("enabled", "'true'") << ReferralOverview(off);
        QTest::newRow("enabled false") << fullWith("enabled", "false") << ReferralOverview(off);
        QTest::newRow("enabled null") << fullWith("enabled", "null") << ReferralOverview(off);
        // An immediately invoked lambda builds the reply with the key removed rather than set to
        // some value.
        QTest::newRow("enabled missing") << [] {
            QJsonObject o = jsonObject(full());
            o.remove(QStringLiteral("enabled"));
            return o;
        }() << ReferralOverview(off);

        QTest::newRow("an empty reply: every default") << QJsonObject() << ReferralOverview();

        // Truncation goes toward zero: 49999.9 reads as 49999 and -1200.7 as -1200, not -1201, so
        // the reading never floors.
        ReferralOverview::Parts truncated = fullParts();
        truncated.referrerRewardToman = 49999;
        truncated.totalEarnedToman = -1200;
        QJsonObject fractions = fullWith("referrer_reward_toman", "49999.9");
        // The second fraction is inserted directly as a double, since fullWith sets only one key.
        fractions.insert(QStringLiteral("total_earned_toman"), -1200.7);
        QTest::newRow("amounts are tomans, truncated, never divided")
            << fractions << ReferralOverview(truncated);

        // Of the eight entries only the three objects survive; the string, 7, null, the nested
        // array and true are skipped. {} becomes a default Invitee, a missing reward reads as 0, a
        // missing label as empty, the padded phone is trimmed and 30000.5 truncates to 30000.
        ReferralOverview::Parts onlyObjects = fullParts();
        onlyObjects.invited = {
            Invitee(QStringLiteral("0935***1111"), QStringLiteral("pending"),
                    QStringLiteral("در انتظار اولین خرید"), 0),
            Invitee(),
            Invitee(QStringLiteral("0912***2222"), QStringLiteral("reversed"), QString(), 30000)};
        QTest::newRow("invited: objects only, in the service's order")
            << fullWith("invited",
                        "['0912***0000',{'phone_masked':'0935***1111','status':'pending',"
                        "'status_label':'در انتظار اولین خرید'},7,null,[{'status':'x'}],{},"
                        "true,{'phone_masked':' 0912***2222 ','status':'reversed',"
                        "'reward_toman':30000.5}]")
            << ReferralOverview(onlyObjects);

        ReferralOverview::Parts none = fullParts();
        none.invited = {};
        // null for invited gives an empty list rather than a refusal.
        QTest::newRow("invited null") << fullWith("invited", "null") << ReferralOverview(none);

        // counts is checked: any keys with number or null values pass, and nothing of it reaches
        // the overview, which still equals fullParts.
        QTest::newRow("counts of any keys, numbers or null, not kept")
            << fullWith("counts", "{'invited':3,'new':1.5,'gone':null}")
            << ReferralOverview(fullParts());
        QTest::newRow("counts null") << fullWith("counts", "null") << ReferralOverview(fullParts());
    }
    void reading() {
        QFETCH(QJsonObject, reply);
        QFETCH(ReferralOverview, expected);
        const ReferralOverview read = ReferralOverview::fromJson(reply);
        // Fields are compared one by one before the whole value, so a mismatch names the field;
        // the final == also covers anything these checks skip.
        QCOMPARE(read.enabled(), expected.enabled());
        QCOMPARE(read.code(), expected.code());
        QCOMPARE(read.referrerRewardToman(), expected.referrerRewardToman());
        QCOMPARE(read.refereeRewardToman(), expected.refereeRewardToman());
        QCOMPARE(read.minPurchaseToman(), expected.minPurchaseToman());
        QCOMPARE(read.totalEarnedToman(), expected.totalEarnedToman());
        QCOMPARE(read.invited().size(), expected.invited().size());
        for (qsizetype i = 0; i < read.invited().size(); ++i) {
            QCOMPARE(read.invited()[i].phoneMasked(), expected.invited()[i].phoneMasked());
            QCOMPARE(read.invited()[i].status(), expected.invited()[i].status());
            QCOMPARE(read.invited()[i].statusLabel(), expected.invited()[i].statusLabel());
            QCOMPARE(read.invited()[i].rewardToman(), expected.invited()[i].rewardToman());
        }
        QVERIFY(read == expected);
    }

    void aValueOfTheWrongTypeRefusesTheReply_data() {
        QTest::addColumn<QJsonObject>("reply");
        // Each row breaks one type in an otherwise valid reply, and the whole reply is refused
        // rather than that field defaulted; unlike enabled, which reads as off for any non-true
        // value, these keys must hold their own type when present.
        QTest::newRow("code a number") << fullWith("code", "7");
        QTest::newRow("an amount as text") << fullWith("referrer_reward_toman", "'50000'");
        QTest::newRow("the total a boolean") << fullWith("total_earned_toman", "true");
        QTest::newRow("counts a list") << fullWith("counts", "[1,2]");
        QTest::newRow("counts a number") << fullWith("counts", "3");
        // Inside counts only numbers or null are allowed, so text and objects are refused.
        QTest::newRow("a count as text") << fullWith("counts", "{'invited':'3'}");
        QTest::newRow("a count an object") << fullWith("counts", "{'invited':{}}");
        // invited must be an array; a single object is refused, although inside an array entries
        // that are not objects are merely skipped.
        QTest::newRow("invited an object") << fullWith("invited", "{'phone_masked':'x'}");
        QTest::newRow("an invitee's reward as text")
            << fullWith("invited", "[{'phone_masked':'0912***4567','reward_toman':'5'}]");
        // Within an object entry the field types are checked too: a number for status or a list
        // for the phone refuses the reply.
        QTest::newRow("an invitee's status a number") << fullWith("invited", "[{'status':1}]");
        QTest::newRow("an invitee's number a list")
            << fullWith("invited", "[{'phone_masked':['0912']}]");
    }
    void aValueOfTheWrongTypeRefusesTheReply() {
        QFETCH(QJsonObject, reply);
        // The lambda discards what fromJson returns; only whether the read fails as unreadable, as
        // test::failsUnreadable judges it, matters.
        QVERIFY(test::failsUnreadable([&] { ReferralOverview::fromJson(reply); }));
    }
};

QTEST_GUILESS_MAIN(TstReferralRecords)
#include "tst_referral_records.moc"
