// A top-up from the program's sheet and tracker against the stand-in over
// HTTPS: a request whose reply is lost to the time-out, retried from the
// same sheet, is one payment at the service; the gateway's page opens at
// the https address the service gave; the tracker follows the payment to
// settled, closes, and the wallet holds the money once.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/network/api_client.h"
#include "features/billing/billing_repository.h"
#include "features/billing/payment_tracker.h"
#include "features/billing/topup_lookups.h"
#include "features/billing/topup_sheet.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/recording_url_opener.h"
#include "tests/support/standin_process.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace pelmora;

class TstTopupLive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    test::StandinAccount m_account;
    test::InMemorySecureStore m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ApiBillingRepository> m_billing;

    QJsonObject billing() {
        return m_standin->control("GET", QStringLiteral("/billing/") + m_account.id)
            .value_or(QJsonObject());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace");
        m_standin = std::make_unique<test::StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
        QVERIFY(m_standin->reset());
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY(account);
        m_account = *account;
        m_tokens = std::make_unique<TokenStore>(m_secure);
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = QStringLiteral("1.0.0+1");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_standin->caPath();
        options.receiveTimeout = std::chrono::milliseconds(1000);
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
        m_billing = std::make_unique<ApiBillingRepository>(*m_api);
    }

    void aLostReplyRetriedIsOnePaymentFollowedToSettled() {
        SessionSignal signal;
        SessionController session(signal, *m_tokens);
        TopupLookups lookups(*m_billing, session);
        test::RecordingUrlOpener browser;
        TopupSheet sheet(*m_billing, lookups, browser, TopupOptions{});
        QTRY_VERIFY(lookups.settings().data().has_value());
        QCOMPARE(sheet.minimumText(), QStringLiteral("حداقل ۵۰٬۰۰۰ تومان"));

        // The first reply comes after the client stopped waiting.
        QVERIFY(m_standin->setFault(
            test::StandinFault::delay(3000, 1).at(QStringLiteral("/api/billing/wallet/topup"))));
        sheet.setAmountText(QStringLiteral("۱۰۰٬۰۰۰"));
        test::await(sheet.run());
        QVERIFY(!sheet.error().isEmpty());
        QVERIFY(!sheet.intent());
        QTRY_COMPARE(billing()[QStringLiteral("payments")].toArray().size(), 1);

        // The same press again: the service knows the key.
        QSignalSpy started(&sheet, &TopupSheet::started);
        test::await(sheet.run());
        QCOMPARE(started.size(), 1);
        QVERIFY(sheet.intent());
        QCOMPARE(billing()[QStringLiteral("payments")].toArray().size(), 1);
        const qint64 payment = sheet.intent()->paymentId;
        QCOMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.first().scheme(), QStringLiteral("https"));
        QVERIFY(browser.opened.first().path().endsWith(QStringLiteral("/pay/%1").arg(payment)));

        // The gateway settles; the tracker sees it and closes.
        QVERIFY(m_standin->control("POST", QStringLiteral("/billing/payments/%1/step").arg(payment),
                                   {{QStringLiteral("status"), QStringLiteral("settled")}}));
        AppForeground foreground;
        PaymentTracker tracker(*m_billing, foreground, payment);
        QSignalSpy closed(&tracker, &PaymentTracker::closed);
        tracker.start();
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(tracker.last() && tracker.last()->settled);
        QCOMPARE(test::await(m_billing->wallet()).balance, Money(1000000));
        QCOMPARE(m_standin->unexpected(), QJsonArray());
    }
};

QTEST_GUILESS_MAIN(TstTopupLive)
#include "tst_topup_live.moc"
