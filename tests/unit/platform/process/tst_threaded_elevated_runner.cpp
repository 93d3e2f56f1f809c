// The wait around the blocking elevation call, with scripted calls in place
// of the system's: what each answer becomes, that the call runs off the
// event loop's thread with what the run was given, that an unanswered
// prompt ends the run at the limit and that a late answer touches nothing.
// And the command line the elevated program is given.

#include "platform/process/threaded_elevated_runner.h"
#include "platform/process/windows_command_line.h"
#include "tests/support/async_test.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace pelmora;
using namespace std::chrono_literals;
using test::await;
using Ending = ElevatedResult::Ending;

// Declared so that Ending can be a QTest data column and be compared with QCOMPARE.
Q_DECLARE_METATYPE(ElevatedResult::Ending)

namespace {

// A prompt that stays up until the test answers it; shared with the call's
// thread, which may outlive the runner.
struct Prompt {
    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by mutex; it is also what the wait checks, so an answer given before the wait began
    // is not missed.
    bool answered = false;
    // Atomic because the call's thread sets it while the test thread reads it.
    std::atomic<bool> returned = false;

    // answered is set under the lock before notifying, so a waiter cannot check the flag and then
    // miss the wake-up.
    void answer() {
        const std::lock_guard lock(mutex);
        answered = true;
        changed.notify_all();
    }
    // Blocks the call's thread; the predicate also covers spurious wake-ups.
    void waitForAnswer() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return answered; });
    }
};

// What the scripted call saw.
struct Seen {
    // Filled in by the scripted call and read by the test only after the run has ended; it is held
    // in a shared_ptr so the copied lambda writes to the test's instance.
    ElevationCall call;
    std::thread::id thread;
};

} // namespace

class TstThreadedElevatedRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAnswerBecomesTheResult_data() {
        QTest::addColumn<int>("answerEnding"); // ElevatedEnding; -1: the call throws
        QTest::addColumn<int>("answerExitCode");
        QTest::addColumn<QString>("answerError");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");

        const QString cancelled = QStringLiteral("The operation was canceled by the user.");
        const QString notFound = QStringLiteral("The system cannot find the file specified.");
        QTest::newRow("finished") << int(Ending::finished) << 3 << QString() << Ending::finished
                                  << 3 << QString();
        // 0xC0000005 does not fit a positive int; the row expects exitCode to come back with the
        // same 32-bit pattern, which as an int is negative.
        QTest::newRow("finished with an NTSTATUS code")
            << int(Ending::finished) << int(0xC0000005u) << QString() << Ending::finished
            << int(0xC0000005u) << QString();
        // A declined prompt has no exit code: the answer's 5 is dropped and -1 is reported, with
        // the error text kept.
        QTest::newRow("declined, its code ignored")
            << int(Ending::declined) << 5 << cancelled << Ending::declined << -1 << cancelled;
        // failedToStart likewise gives -1 and passes the error text on.
        QTest::newRow("failed to start") << int(Ending::failedToStart) << 0 << notFound
                                         << Ending::failedToStart << -1 << notFound;
        // An exception from the call becomes failedToStart, with the exception's message as the
        // error.
        QTest::newRow("the call throws")
            << -1 << 0 << QStringLiteral("no shell here") << Ending::failedToStart << -1
            << QStringLiteral("no shell here");
    }
    void theAnswerBecomesTheResult() {
        QFETCH(int, answerEnding);
        QFETCH(int, answerExitCode);
        QFETCH(QString, answerError);
        QFETCH(Ending, ending);
        QFETCH(int, exitCode);
        QFETCH(QString, error);

        auto seen = std::make_shared<Seen>();
        std::uintptr_t owner = 0;
        // The first callback gives the owner handle and captures owner by reference, so it reads
        // the value at the moment it is called; the second stands in for the system's elevation
        // call and captures the row's values by copy.
        ThreadedElevatedRunner runner([&owner] { return owner; },
                                      [=](const ElevationCall& call) {
                                          seen->call = call;
                                          seen->thread = std::this_thread::get_id();
                                          // The row value -1 makes the call throw instead of
                                          // answering.
                                          if (answerEnding < 0)
                                              throw std::runtime_error(answerError.toStdString());
                                          ElevationAnswer answer;
                                          answer.ending = ElevatedEnding(answerEnding);
                                          // Going through unsigned int keeps the 32-bit pattern:
                                          // int(0xC0000005u) is negative, and converting it
                                          // straight to a 64-bit unsigned long would sign-extend
                                          // it to 0xFFFFFFFFC0000005.
                                          answer.exitCode = static_cast<unsigned long>(
                                              static_cast<unsigned int>(answerExitCode));
                                          answer.error = answerError.toStdWString();
                                          return answer;
                                      });
        // Asked at the run, not when the runner was made.
        owner = 0x2a0b1c;

        // The deadline must fall between these two readings plus the 30-second limit, which shows
        // it is taken when run is called.
        const auto before = std::chrono::steady_clock::now();
        auto running =
            runner.run(QStringLiteral("C:\\Windows\\powershell.exe"),
                       {QStringLiteral("-Command"), QStringLiteral("Write-Output 'a b'")}, 30s);
        const ElevatedResult result = await(std::move(running));
        const auto after = std::chrono::steady_clock::now();

        QCOMPARE(result.ending, ending);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.error, error);
        QCOMPARE(QString::fromStdWString(seen->call.program),
                 QStringLiteral("C:\\Windows\\powershell.exe"));
        // The arguments reach the call joined into one parameters string, with the one holding
        // spaces in quotes.
        QCOMPARE(QString::fromStdWString(seen->call.parameters),
                 QStringLiteral("-Command \"Write-Output 'a b'\""));
        QCOMPARE(seen->call.owner, std::uintptr_t(0x2a0b1c));
        QVERIFY(seen->call.deadline >= before + 30s && seen->call.deadline <= after + 30s);
        // The call ran on another thread, not on the one awaiting the result.
        QVERIFY(seen->thread != std::this_thread::get_id());
    }

    void anUnansweredPromptEndsTheRunAtTheLimit() {
        auto prompt = std::make_shared<Prompt>();
        // Held in a unique_ptr so the test can destroy the runner while the call is still blocked.
        auto runner = std::make_unique<ThreadedElevatedRunner>(
            [] { return std::uintptr_t(0); },
            [prompt](const ElevationCall&) {
                // Blocks until the test answers, as a prompt no one clicks would.
                prompt->waitForAnswer();
                prompt->returned = true;
                return ElevationAnswer{ElevatedEnding::finished, 0, {}};
            });
        // The event loop keeps turning while the prompt is up.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        // At 20 ms per tick, a 300 ms wait gives about 15 ticks; at least 5 are required, so the
        // call must not block the event loop.
        ticker.start(20);

        QElapsedTimer clock;
        clock.start();
        auto running = runner->run(QStringLiteral("powershell"), {}, 300ms);
        const ElevatedResult result = await(std::move(running));
        const qint64 waited = clock.elapsed();

        // The limit ended the run, not the call.
        QCOMPARE(result.ending, Ending::timedOut);
        // Qt's coarse timers may fire up to 5% early, and their start and
        // this clock's differ by a rounding of their own: 10% is kept.
        QVERIFY2(waited >= 300 * 90 / 100 && waited < 5000, qPrintable(QString::number(waited)));
        QVERIFY(ticks >= 5);
        // The call is still blocked, so the run ended without its return.
        QVERIFY(!prompt->returned);

        // A late "yes" after the runner is gone ends the call on its own
        // thread and resumes nothing here.
        runner.reset();
        prompt->answer();
        // Waits for the call's thread to finish on its own; the Prompt stays alive because the
        // lambda holds a shared_ptr to it.
        QTRY_VERIFY(prompt->returned.load());
        // Gives the event loop a moment to deliver anything the late answer might have posted, so
        // stray work would show up within this test.
        QTest::qWait(50);
    }

    void anAnswerJustBeforeTheLimitCounts() {
        ThreadedElevatedRunner runner(
            [] { return std::uintptr_t(0); },
            [](const ElevationCall&) {
                // 100 ms is well inside the 5-second limit, so the declined answer is the result
                // rather than a timeout.
                std::this_thread::sleep_for(100ms);
                return ElevationAnswer{ElevatedEnding::declined, 0, L"declined"};
            });
        auto running = runner.run(QStringLiteral("powershell"), {}, 5s);
        QCOMPARE(await(std::move(running)).ending, Ending::declined);
    }

    void theCommandLineSplitsBackIntoTheArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("plain arguments as they are")
            << QStringList{QStringLiteral("-EncodedCommand"), QStringLiteral("YQBiAA==")}
            << QStringLiteral("-EncodedCommand YQBiAA==");
        // An empty argument is written as two quotes so it still counts as an argument.
        QTest::newRow("empty argument")
            << QStringList{QString(), QStringLiteral("x")} << QStringLiteral("\"\" x");
        // A space or a tab puts the whole argument in quotes.
        QTest::newRow("spaces and tabs quoted")
            << QStringList{QStringLiteral("a b"), QStringLiteral("c\td")}
            << QStringLiteral("\"a b\" \"c\td\"");
        // Each inner quote becomes \", and the space puts the argument in quotes.
        QTest::newRow("double quote escaped")
            << QStringList{QStringLiteral("say \"hi\"")} << QStringLiteral("\"say \\\"hi\\\"\"");
        // The input is a, two backslashes, a quote and b; in the output the two backslashes are
        // doubled to four, one more escapes the quote, and the quote puts the whole argument in
        // quotes.
        QTest::newRow("backslashes before a quote doubled")
            << QStringList{QStringLiteral("a\\\\\"b")} << QStringLiteral("\"a\\\\\\\\\\\"b\"");
        // The final backslash is doubled so it does not escape the closing quote.
        QTest::newRow("trailing backslash inside quotes doubled")
            << QStringList{QStringLiteral("C:\\with space\\")}
            << QStringLiteral("\"C:\\with space\\\\\"");
        // Backslashes not followed by a quote stay single, inside or outside quotes.
        QTest::newRow("backslashes elsewhere as they are")
            << QStringList{QStringLiteral("C:\\dir\\file"), QStringLiteral("C:\\a b\\c")}
            << QStringLiteral("C:\\dir\\file \"C:\\a b\\c\"");
        // No arguments give an empty string.
        QTest::newRow("no arguments") << QStringList() << QString();
    }
    void theCommandLineSplitsBackIntoTheArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, commandLine);
        QCOMPARE(windowsCommandLine(arguments), commandLine);
    }
};

QTEST_GUILESS_MAIN(TstThreadedElevatedRunner)
#include "tst_threaded_elevated_runner.moc"
