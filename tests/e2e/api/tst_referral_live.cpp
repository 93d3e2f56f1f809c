// The program's referral repository and controller against the stand-in
// over HTTPS: the overview the service gives an account, the same after
// the control channel scripted its code and amounts, added invitees (newest
// first, masked, with their labels and rewards) and earnings, the page and
// the copies built from it, and a programme switched off by a value other
// than JSON true.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "features/referral/referral_controller.h"
#include "features/referral/referral_page.h"
#include "features/referral/referral_repository.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/recording_clipboard.h"
#include "tests/support/standin_process.h"

#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace pelmora;

class TstReferralLive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    test::StandinAccount m_account;
    test::InMemorySecureStore m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ApiReferralRepository> m_referral;

    // The control-channel path of this account's referral record, with an optional suffix such as
    // /invitees or /earnings.
    QString path(const QString& rest = QString()) const {
        return QStringLiteral("/referral/") + m_account.id + rest;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace");
        m_standin = std::make_unique<test::StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        QVERIFY(m_standin->reset());
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY(account);
        m_account = *account;
        m_tokens = std::make_unique<TokenStore>(m_secure);
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        m_signal = std::make_unique<SessionSignal>();
        m_session = std::make_unique<SessionController>(*m_signal, *m_tokens);
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = QStringLiteral("1.0.0+1");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_standin->caPath();
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
        m_referral = std::make_unique<ApiReferralRepository>(*m_api);
    }

    // The repository is destroyed before the client it was built on, then the client and the
    // session. Only then are unexpected requests checked.
    void cleanup() {
        m_referral.reset();
        m_api.reset();
        m_session.reset();
        QCOMPARE(m_standin->unexpected(), QJsonArray());
    }

    void aNewAccountsOverview() {
        const ReferralOverview overview = test::await(m_referral->overview());
        QVERIFY(overview.enabled());
        // The default code is PLM followed by exactly five digits; on a mismatch the code itself
        // is printed.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^PLM[0-9]{5}$")).match(overview.code()).hasMatch(),
            qPrintable(overview.code()));
        QCOMPARE(overview.referrerRewardToman(), 50000);
        QCOMPARE(overview.refereeRewardToman(), 20000);
        QCOMPARE(overview.minPurchaseToman(), 100000);
        QCOMPARE(overview.totalEarnedToman(), 0);
        QVERIFY(overview.invited().isEmpty());
    }

    void aScriptedProgrammeWithInviteesAndEarnings() {
        // Scripts the code and all three amounts, replacing the defaults read in
        // aNewAccountsOverview.
        QVERIFY(m_standin->control("PUT", path(),
                                   {{QStringLiteral("code"), QStringLiteral("FRIEND-7")},
                                    {QStringLiteral("referrer_reward_toman"), 60000},
                                    {QStringLiteral("referee_reward_toman"), 25000},
                                    {QStringLiteral("min_purchase_toman"), 150000}}));
        QVERIFY(m_standin->control("POST", path(QStringLiteral("/invitees")),
                                   {{QStringLiteral("phone"), QStringLiteral("09121234567")},
                                    {QStringLiteral("status"), QStringLiteral("rewarded")}}));
        // Sent already masked as phone_masked, and expected back unchanged.
        QVERIFY(m_standin->control("POST", path(QStringLiteral("/invitees")),
                                   {{QStringLiteral("phone_masked"), QStringLiteral("0935***0000")},
                                    {QStringLiteral("status"), QStringLiteral("pending")}}));
        // A reversed invitee with its own 60000 reward, which does not count toward the total
        // earned.
        QVERIFY(m_standin->control("POST", path(QStringLiteral("/invitees")),
                                   {{QStringLiteral("phone"), QStringLiteral("09017654321")},
                                    {QStringLiteral("status"), QStringLiteral("reversed")},
                                    {QStringLiteral("reward_toman"), 60000}}));
        // 5000 of earnings. Total earned is 60000 from the rewarded invitee plus 5000 = 65000; the
        // reversed invitee's 60000 is left out.
        QVERIFY(m_standin->control("POST", path(QStringLiteral("/earnings")),
                                   {{QStringLiteral("amount_toman"), 5000}}));

        const ReferralOverview overview = test::await(m_referral->overview());
        QVERIFY(overview.enabled());
        QCOMPARE(overview.code(), QStringLiteral("FRIEND-7"));
        QCOMPARE(overview.referrerRewardToman(), 60000);
        QCOMPARE(overview.refereeRewardToman(), 25000);
        QCOMPARE(overview.minPurchaseToman(), 150000);
        // The rewarded invitee's reward and the earnings added.
        QCOMPARE(overview.totalEarnedToman(), 65000);
        // Newest first, so the invitee added last leads. Masking keeps the first four and last
        // four digits, for example 09121234567 becomes 0912***4567. The pending invitee's reward
        // is 0.
        QCOMPARE(overview.invited(),
                 (QList<Invitee>{Invitee(QStringLiteral("0901***4321"), QStringLiteral("reversed"),
                                         QStringLiteral("پاداش برگشت خورد"), 60000),
                                 Invitee(QStringLiteral("0935***0000"), QStringLiteral("pending"),
                                         QStringLiteral("در انتظار اولین خرید"), 0),
                                 Invitee(QStringLiteral("0912***4567"), QStringLiteral("rewarded"),
                                         QStringLiteral("پاداش واریز شد"), 60000)}));

        // The controller over the same repository: the page and the copies.
        test::RecordingClipboard clipboard;
        // The web address the controller puts at the end of the invitation text.
        const QUrl web(QStringLiteral("https://pelmora.test"));
        // Built over the same repository, so it sees the scripted programme. Copies go to the
        // recording clipboard instead of the system one.
        ReferralController controller(*m_referral, *m_session, clipboard, web);
        test::await(controller.load());
        // The page is built from the controller's loaded state, which must hold data after load().
        const ReferralPage page = ReferralPage::of(*controller.state().data());
        QVERIFY(page.showsEarnings());
        // The 65000 total, formatted by the page with localised digits, a grouping mark and the
        // currency word.
        QCOMPARE(page.earned(), QStringLiteral("۶۵٬۰۰۰ تومان"));
        QCOMPARE(page.inviteeCount(), QStringLiteral("۳"));
        // Rows keep the overview's newest-first order: row 0 is the reversed invitee, shown in the
        // danger tone. Row 1 is pending, with no amount. Row 2 is rewarded.
        QCOMPARE(page.rows()[0].statusTone(), ReferralTone::danger);
        QVERIFY(!page.rows()[1].hasAmount());
        QCOMPARE(page.rows()[2].amount(), QStringLiteral("۶۰٬۰۰۰ ت"));
        // The masked phone is wrapped in U+2066 and U+2069, the Unicode left-to-right isolate and
        // its closing mark, so its digits keep their order inside right-to-left text.
        QCOMPARE(page.rows()[2].phone(), QStringLiteral("\u2066۰۹۱۲***۴۵۶۷\u2069"));
        controller.copyCode();
        QCOMPARE(clipboard.copied, QStringLiteral("FRIEND-7"));
        // The invitation text embeds the scripted code in guillemets and ends with the web address
        // given to the controller.
        controller.copyInvitation();
        QCOMPARE(
            clipboard.copied,
            QStringLiteral(
                "با پلمورا سرویس‌های خارجی بدون تحریم‌شکن باز می‌شوند. با کد "
                "معرف من «FRIEND-7» ثبت‌نام کن: https://pelmora.test"));
    }

    // Only a JSON boolean true runs the programme. The number 1 and the string "true" are expected
    // to switch it off, like false.
    void onlyJsonTrueRunsTheProgramme_data() {
        QTest::addColumn<QJsonValue>("enabled");
        QTest::addColumn<bool>("running");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << false;
        QTest::newRow("\"true\"") << QJsonValue(QStringLiteral("true")) << false;
        QTest::newRow("false") << QJsonValue(false) << false;
    }
    void onlyJsonTrueRunsTheProgramme() {
        QFETCH(QJsonValue, enabled);
        QFETCH(bool, running);
        // Only enabled is scripted; the code and amounts keep their defaults.
        QVERIFY(m_standin->control("PUT", path(), {{QStringLiteral("enabled"), enabled}}));
        const ReferralOverview overview = test::await(m_referral->overview());
        QCOMPARE(overview.enabled(), running);
        // A switched-off programme still reports its code.
        QVERIFY(!overview.code().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstReferralLive)
#include "tst_referral_live.moc"
