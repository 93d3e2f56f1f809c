/*
 * Runs real /bin/sh children through QProcessRunner and checks the ProcessResult of each run:
 * whether it started, whether it timed out, its exit code, both output streams and its error text.
 * runShell builds a runner per call and awaits run with sh -c and an optional time limit. The
 * other tests call run directly where they need another program, extra arguments or two runs on
 * one runner. A failure to start, a kill at the limit and a kill by a signal each report exit code
 * -1 with non-empty error text.
 */
#include "platform/process/qprocess_runner.h"
#include "tests/support/async_test.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace pelmora;
using namespace std::chrono_literals;
using test::await;

namespace {
// Each call gets a fresh runner, and await drives run's coroutine to its result; with no limit
// given, none is passed on.
ProcessResult runShell(const QString& command,
                       std::optional<std::chrono::milliseconds> limit = std::nullopt) {
    QProcessRunner runner;
    return await(runner.run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}, limit));
}
} // namespace

class TstQProcessRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collectsExitCodeAndBothStreams_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("standardOutput");
        QTest::addColumn<QString>("standardError");
        // Output is kept as written: the \r\n in this row is not turned into \n.
        QTest::newRow("success") << QStringLiteral("printf 'yes\\r\\n'") << 0
                                 << QStringLiteral("yes\r\n") << QString();
        // A failing exit still gives its code and both streams, each in its own field.
        QTest::newRow("failure with both streams")
            << QStringLiteral("printf out; printf 'Access is denied.' >&2; exit 3") << 3
            << QStringLiteral("out") << QStringLiteral("Access is denied.");
        // Non-ASCII output is decoded as UTF-8.
        QTest::newRow("utf-8 text") << QStringLiteral("printf 'پورت «svchost»'") << 0
                                    << QStringLiteral("پورت «svchost»") << QString();
        // Only a leading byte-order mark is dropped, from either stream.
        QTest::newRow("byte-order marks")
            << QStringLiteral("printf '\\357\\273\\277a\\357\\273\\277b'; printf "
                              "'\\357\\273\\277err' >&2")
            << 0 << QStringLiteral("a\uFEFFb") << QStringLiteral("err");
    }
    void collectsExitCodeAndBothStreams() {
        QFETCH(QString, command);
        QFETCH(int, exitCode);
        QFETCH(QString, standardOutput);
        QFETCH(QString, standardError);
        const ProcessResult result = runShell(command);
        QVERIFY(result.started);
        QVERIFY(!result.timedOut);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.standardOutput, standardOutput);
        QCOMPARE(result.standardError, standardError);
    }

    void argumentsReachTheChildUnchanged() {
        // Multi-line text with quotes and spaces-only lines, as scripts are.
        const QString script = QStringLiteral("  a 'b' \"c\"\n$x\n      ");
        QProcessRunner runner;
        // The script goes in as $1 with sh as $0, and printf '%s' prints it exactly, so any
        // quoting, splitting or trimming by the runner would show as a difference.
        const ProcessResult result = await(runner.run(
            QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\""),
                                        QStringLiteral("sh"), script}));
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.standardOutput, script);
    }

    void largeOutputIsCollectedWhole() {
        // More than any pipe buffer: the child must not block on a full pipe.
        const ProcessResult result =
            runShell(QStringLiteral("head -c 3000000 /dev/zero | tr '\\0' x; head -c 200000 "
                                    "/dev/zero | tr '\\0' y >&2"));
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.standardOutput.size(), 3000000);
        QCOMPARE(result.standardError.size(), 200000);
    }

    void standardInputIsClosed() {
        // cat would wait forever on an open input.
        const ProcessResult result = runShell(QStringLiteral("cat; echo done"), 10s);
        QVERIFY(!result.timedOut);
        QCOMPARE(result.standardOutput, QStringLiteral("done\n"));
    }

    void programThatCannotStart_data() {
        QTest::addColumn<QString>("program");
        // The rows fail in three ways: no such file, a file without execute permission, and a bare
        // name not found on the PATH.
        QTest::newRow("missing") << QStringLiteral("/nonexistent/powershell");
        QTest::newRow("not executable") << QStringLiteral("/etc/hostname");
        QTest::newRow("not on PATH") << QStringLiteral("pelmora-no-such-program");
    }
    void programThatCannotStart() {
        QFETCH(QString, program);
        QProcessRunner runner;
        // Each case reports not started, exit code -1, no output and some error text.
        const ProcessResult result = await(runner.run(program, {QStringLiteral("-x")}));
        QVERIFY(!result.started);
        QCOMPARE(result.exitCode, -1);
        QVERIFY(result.standardOutput.isEmpty());
        QVERIFY(!result.error.isEmpty());
    }

    void limitKillsAHungChild() {
        QElapsedTimer clock;
        clock.start();
        // exec makes sleep take over the shell's process, so the kill at 300 ms hits the process
        // that is sleeping; the partial output written before it is still collected.
        const ProcessResult result =
            runShell(QStringLiteral("printf partial; exec sleep 60"), 300ms);
        // Well under the 60-second sleep, which shows the limit ended the run rather than the
        // child.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(result.started);
        QVERIFY(result.timedOut);
        QCOMPARE(result.exitCode, -1);
        QCOMPARE(result.standardOutput, QStringLiteral("partial"));
        QVERIFY(!result.error.isEmpty());
    }

    void childThatFinishesInTimeIsNotTimedOut() {
        // A non-zero exit inside the limit is a normal end: code 7, no timeout and no error text.
        const ProcessResult result = runShell(QStringLiteral("exit 7"), 10s);
        QVERIFY(!result.timedOut);
        QCOMPARE(result.exitCode, 7);
        QVERIFY(result.error.isEmpty());
    }

    void childKilledBySignalReportsMinusOne() {
        // $$ is the shell's own pid, so the shell kills itself with SIGKILL and has no exit code:
        // -1 with error text, and not a timeout.
        const ProcessResult result = runShell(QStringLiteral("kill -9 $$"));
        QVERIFY(result.started);
        QVERIFY(!result.timedOut);
        QCOMPARE(result.exitCode, -1);
        QVERIFY(!result.error.isEmpty());
    }

    void runsOneAfterAnotherAndSideBySide() {
        QProcessRunner runner;
        // Both runs start before either is awaited; b finishes while a still sleeps, and awaiting
        // b first shows that one run's end neither waits for nor disturbs the other.
        auto both = [&]() -> QCoro::Task<QStringList> {
            auto a = runner.run(QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), QStringLiteral("sleep 0.3; echo a")});
            auto b = runner.run(QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), QStringLiteral("echo b")});
            const ProcessResult rb = co_await std::move(b);
            const ProcessResult ra = co_await std::move(a);
            // The list is in a-then-b order whatever the finishing order, so each output must
            // match its own run.
            co_return QStringList{ra.standardOutput, rb.standardOutput};
        };
        QCOMPARE(await(both()), (QStringList{QStringLiteral("a\n"), QStringLiteral("b\n")}));
    }
};

QTEST_GUILESS_MAIN(TstQProcessRunner)
#include "tst_qprocess_runner.moc"
