// The retry policy for failed loads, the error's text form, and the
// retrying helper run with an injected sleeper (no real waiting).
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "core/network/api_retry.h"
#include "tests/support/async_test.h"

#include <QtTest>
#include <stdexcept>

using namespace pelmora;
using namespace std::chrono_literals;

// Registers std::exception_ptr with Qt's type system so that QTest data columns can carry it, as
// the error column in policy_data does.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {
using Delays = QList<qint64>; // ms before each retry; the policy's answers for counts 0..4

// Builds an ApiException inside an exception_ptr. A true network flag gives Kind::offline and a
// false one gives Kind::status, and either keeps the optional status. So api(std::nullopt, true)
// is a transport failure with no status at all.
std::exception_ptr api(std::optional<int> status, bool network) {
    return std::make_exception_ptr(
        ApiException(network ? ApiException::Kind::offline : ApiException::Kind::status, status));
}
} // namespace

class TestApiRetry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs one error with the expected delay for retry counts 0 through 4. A retried
    // error waits 500 ms, then 1000, then 2000, doubling each time, and at count 3 the answer is
    // to stop. The policy therefore allows at most three retries. Client errors such as 400, 401
    // and 404 stop at once, as does a failure that has neither a status nor the network kind.
    void policy_data() {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<Delays>("delays"); // -1: stop
        const Delays retried{500, 1000, 2000, -1, -1};
        const Delays stops{-1, -1, -1, -1, -1};
        QTest::newRow("404 stops") << api(404, false) << stops;
        QTest::newRow("400 stops") << api(400, false) << stops;
        QTest::newRow("401 stops") << api(401, false) << stops;
        QTest::newRow("no status, not network, stops") << api(std::nullopt, false) << stops;
        QTest::newRow("503 retries") << api(503, false) << retried;
        QTest::newRow("500 retries") << api(500, false) << retried;
        QTest::newRow("429 retries") << api(429, false) << retried;
        QTest::newRow("408 retries") << api(408, false) << retried;
        QTest::newRow("transport failure retries") << api(std::nullopt, true) << retried;
        QTest::newRow("other operational error retries")
            << std::make_exception_ptr(std::runtime_error("not a number")) << retried;
        QTest::newRow("programming fault stops")
            << std::make_exception_ptr(std::logic_error("type check")) << stops;
        // std::bad_optional_access does not derive from std::logic_error, yet it must still stop
        // like the programming-fault row above it.
        QTest::newRow("bad optional access stops")
            << std::make_exception_ptr(std::bad_optional_access()) << stops;
    }

    // apiRetry is asked about each count separately, given only the count and the error. A stop
    // (nullopt) is mapped to -1 so that it can be compared with the row. For example, a 503 at
    // count 2 gives 2000, and at count 3 it gives nullopt, which becomes -1.
    void policy() {
        QFETCH(std::exception_ptr, error);
        QFETCH(Delays, delays);
        for (int count = 0; count < delays.size(); ++count) {
            const std::optional<std::chrono::milliseconds> wait = apiRetry(count, error);
            QCOMPARE(wait ? qint64(wait->count()) : qint64(-1), delays[count]);
        }
    }

    // failures is how many calls throw before one returns 42. The value 9 is above any retry
    // limit, so those rows can never succeed. For a 503 the number of attempts is the smaller of
    // failures+1 and 4. A 404 ends after one attempt with no sleep, and its error is rethrown.
    void retryingWaitsThroughTheInjectedSleeper_data() {
        QTest::addColumn<int>("failures"); // attempts that fail with 503 before success
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<Delays>("slept");
        QTest::addColumn<int>("attempts");
        QTest::newRow("first try") << 0 << 503 << true << Delays{} << 1;
        QTest::newRow("two 503s then success") << 2 << 503 << true << Delays{500, 1000} << 3;
        QTest::newRow("503 forever: four attempts")
            << 9 << 503 << false << Delays{500, 1000, 2000} << 4;
        QTest::newRow("404: one attempt") << 9 << 404 << false << Delays{} << 1;
    }

    void retryingWaitsThroughTheInjectedSleeper() {
        QFETCH(int, failures);
        QFETCH(int, status);
        QFETCH(bool, succeeds);
        QFETCH(Delays, slept);
        QFETCH(int, attempts);
        int made = 0;
        Delays waits;
        // The fake sleeper records each requested wait and returns at once. This makes the list of
        // waits the only record of the delays that retrying chose.
        RetrySleeper sleeper = [&](std::chrono::milliseconds wait) -> QCoro::Task<void> {
            waits.append(wait.count());
            co_return;
        };
        // made is captured by reference, so it counts calls across every retry. The first
        // `failures` calls throw, and later calls return 42.
        std::function<QCoro::Task<int>()> attempt = [&]() -> QCoro::Task<int> {
            ++made;
            if (made <= failures)
                throw ApiException(ApiException::Kind::status, status);
            co_return 42;
        };
        QElapsedTimer clock;
        clock.start();
        bool ok = false;
        try {
            // If retrying rethrows, ok stays false. The catch then checks that the last failure's
            // status comes through unchanged.
            QCOMPARE(test::await(retrying(attempt, sleeper)), 42);
            ok = true;
        } catch (const ApiException& e) {
            QCOMPARE(e.statusCode, std::optional<int>(status));
        }
        QCOMPARE(ok, succeeds);
        QCOMPARE(waits, slept);
        QCOMPARE(made, attempts);
        // The bound of 400 ms is below the first 500 ms delay, so a single real sleep would make
        // this check fail.
        QVERIFY(clock.elapsed() < 400); // nothing really slept
    }

    // The text form is for logs: what happened, and the service's own
    // message as it came.
    void textForm_data() {
        // The expected shape is "ApiException(status, reason): kind — serverMessage". A missing
        // status or reason prints as null, and a missing serverMessage drops the " — " part
        // completely.
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<std::optional<QString>>("reason");
        QTest::addColumn<std::optional<QString>>("serverMessage");
        QTest::addColumn<QString>("text");
        QTest::newRow("all present")
            << int(ApiException::Kind::status) << std::optional<int>(400)
            << std::optional<QString>(QStringLiteral("insufficient_balance"))
            << std::optional<QString>(QStringLiteral("پیام"))
            << QStringLiteral("ApiException(400, insufficient_balance): status — پیام");
        QTest::newRow("absent values")
            << int(ApiException::Kind::offline) << std::optional<int>() << std::optional<QString>()
            << std::optional<QString>() << QStringLiteral("ApiException(null, null): offline");
    }

    void textForm() {
        QFETCH(int, kind);
        QFETCH(std::optional<int>, status);
        QFETCH(std::optional<QString>, reason);
        QFETCH(std::optional<QString>, serverMessage);
        QFETCH(QString, text);
        // The kind travels through an int column and is cast back to the enum here.
        const ApiException e(ApiException::Kind(kind), status, reason, serverMessage);
        QCOMPARE(e.toString(), text);
        // what() must hold the same text as UTF-8 bytes, so the non-ASCII server message in the
        // first row has to survive the fromUtf8 round trip.
        QCOMPARE(QString::fromUtf8(e.what()), text);
    }

    // Timeout, certificate refusal and the other case count as network failures, while
    // cancellation does not. Each kind has its own exact presented text.
    void transportKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("isNetwork");
        QTest::newRow("time-out")
            << int(HttpFailure::Kind::timeout)
            << QStringLiteral("ارتباط با سرور برقرار نشد. اتصال اینترنت خود را بررسی کنید.")
            << true;
        QTest::newRow("certificate")
            << int(HttpFailure::Kind::certificateRefused)
            << QStringLiteral("گواهی امنیتی سرور تأیید نشد. ممکن است "
                              "شبکه‌ای که به آن وصل‌اید ارتباط "
                              "را دستکاری کند.")
            << true;
        QTest::newRow("cancelled")
            << int(HttpFailure::Kind::cancelled) << QStringLiteral("درخواست لغو شد.") << false;
        QTest::newRow("other") << int(HttpFailure::Kind::other)
                               << QStringLiteral("اتصال به اینترنت برقرار نیست.") << true;
    }

    void transportKinds() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, isNetwork);
        HttpFailure failure;
        failure.kind = HttpFailure::Kind(kind);
        // from() sets only the kind and the network flag. The checks below confirm that status,
        // reason, details and server message all stay empty.
        const ApiException e = ApiException::from(failure);
        QCOMPARE(presentError(e), message);
        QVERIFY(!e.serverMessage);
        QCOMPARE(e.isNetwork, isNetwork);
        QVERIFY(!e.statusCode);
        QVERIFY(!e.reason);
        QVERIFY(!e.details);
        // A status-kind error that has no status code and no message falls back to the generic
        // text.
        QCOMPARE(presentError(ApiException(ApiException::Kind::status)),
                 QStringLiteral("خطای ناشناخته‌ای رخ داد."));
    }
};

QTEST_GUILESS_MAIN(TestApiRetry)
#include "tst_api_retry.moc"
