/*
 * Checks how crash records are formatted: a timestamp, a "kind error at time" header, the message,
 * and a trace cut down to twelve non-blank lines. The record is kept under one key of the
 * preferences file, where each new record replaces the previous one and is saved at once. A blank
 * or cleared value reads as nothing. Uncaught errors are recorded only after install(), and that
 * includes throws from detached tasks. A failed save is logged as warnings and is never thrown.
 */
#include "core/async/detach.h"
#include "core/async/uncaught_errors.h"
#include "core/diagnostics/crash_log.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "tests/support/async_test.h"

#include <QCoro/QCoroTimer>

#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace pelmora;
using test::await;

namespace {
// The sleep comes first, so the throw happens later from a resumed coroutine, after detach() has
// already returned.
QCoro::Task<void> failingTask() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error("task went wrong");
}
} // namespace

class TstCrashLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeFormat_data() {
        QTest::addColumn<int>("micro");
        QTest::addColumn<QString>("text");
        QTest::newRow("no microseconds") << 0 << "2026-03-04T05:06:07.089";
        QTest::newRow("microseconds padded") << 7 << "2026-03-04T05:06:07.089007";
        QTest::newRow("three digits") << 450 << "2026-03-04T05:06:07.089450";
    }
    // The time keeps its milliseconds as three digits (89 becomes 089). A nonzero microsecond
    // value is added after them, padded to three digits, so 7 gives .089007 and 450 gives .089450.
    // Zero adds nothing.
    void timeFormat() {
        QFETCH(int, micro);
        QFETCH(QString, text);
        const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        QCOMPARE(formatCrashTime(t, micro), text);
    }

    // The trace has 40 frames, and a blank line plus a whitespace-only line follow each of the
    // first five. Blank lines are skipped and not counted, so frames 0 to 11 are kept. With the
    // header and the message that makes 14 lines.
    void recordKeepsTwelveNonBlankTraceLines() {
        QStringList trace;
        for (int i = 0; i < 40; ++i) {
            trace << QStringLiteral("frame %1").arg(i);
            if (i < 5)
                trace << QString() << QStringLiteral("   ");
        }
        const QString record =
            formatCrashRecord(CrashKind::ui, QStringLiteral("T"), QStringLiteral("boom"), trace);
        const QStringList lines = record.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2 + 12);
        QCOMPARE(lines.at(0), QStringLiteral("ui error at T"));
        QCOMPARE(lines.at(1), QStringLiteral("boom"));
        QCOMPARE(lines.at(2), QStringLiteral("frame 0"));
        QCOMPARE(lines.last(), QStringLiteral("frame 11"));
    }

    void onlyTheLatestRecordRemainsAndSurvivesARestart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        {
            auto file = PreferencesFile::open(path);
            CrashLog log(*file);
            log.record(CrashKind::app, QStringLiteral("first"));
            log.record(CrashKind::ui, QStringLiteral("second"));
        } // no flush: a record is saved at once
        // The file is reopened from the same path, which shows the second record reached the disk
        // and replaced the first.
        auto file = PreferencesFile::open(path);
        CrashLog log(*file);
        const auto text = await(log.read());
        QVERIFY(text);
        QVERIFY(text->startsWith(QStringLiteral("ui error at ")));
        QCOMPARE(text->split(QLatin1Char('\n')).at(1), QStringLiteral("second"));
        QVERIFY(!text->contains(QStringLiteral("first")));
        // The trace is real: frames of this very test are in it.
        const QStringList lines = text->split(QLatin1Char('\n'));
        // More than three lines means at least two trace lines came from the real stack. At most
        // 14 is the twelve-line cap plus the header and message.
        QVERIFY(lines.size() > 3);
        QVERIFY(lines.size() <= 2 + 12);
    }

    void blankOrClearedRecordReadsAsNone() {
        QTemporaryDir dir;
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        CrashLog log(*file);
        QVERIFY(!await(log.read()));
        // A value made only of whitespace reads as no record, the same as a missing key.
        file->setString(PrefKeys::lastAppError, QStringLiteral("   \n  "));
        QVERIFY(!await(log.read()));
        log.record(CrashKind::app, QStringLiteral("x"));
        QVERIFY(await(log.read()));
        await(log.clear());
        QVERIFY(!await(log.read()));
        QVERIFY(!file->contains(PrefKeys::lastAppError));
    }

    void onlyErrorsAfterInstallAreRecorded() {
        QTemporaryDir dir;
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        CrashLog log(*file);
        // report() logs at critical level even before install, but nothing is stored until
        // install() hooks the crash log in.
        QTest::ignoreMessage(QtCriticalMsg, "uncaught error: before install");
        UncaughtErrors::report(std::make_exception_ptr(std::runtime_error("before install")));
        QVERIFY(!await(log.read()));

        log.install();
        QTest::ignoreMessage(QtCriticalMsg, "uncaught error: after install");
        UncaughtErrors::report(std::make_exception_ptr(std::runtime_error("after install")));
        auto text = await(log.read());
        QVERIFY(text && text->startsWith(QStringLiteral("app error at ")));
        QCOMPARE(text->split(QLatin1Char('\n')).at(1), QStringLiteral("after install"));

        // A detached task that throws lands here too instead of vanishing.
        QTest::ignoreMessage(QtCriticalMsg, "uncaught error: task went wrong");
        detach(failingTask());
        // The task throws only after its 1 ms timer fires, so QTRY_VERIFY polls the event loop
        // until the record shows up.
        QTRY_VERIFY(
            await(log.read()).value_or(QString()).contains(QStringLiteral("task went wrong")));
    }

    void failedWriteIsLoggedNeverRaised() {
        QTemporaryDir dir;
        // A regular file named blocker makes blocker/p.json impossible to write, because its
        // parent directory is a file. This forces the save to fail.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("blocker/p.json")));
        CrashLog log(*file);
        // Two warnings are expected: the preferences file's failed save and the crash log's own
        // message. The test also needs record() to return normally instead of throwing.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not save")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^crash log: could not be written — ")));
        log.record(CrashKind::app, QStringLiteral("disk full"));
    }
};

QTEST_GUILESS_MAIN(TstCrashLog)
#include "tst_crash_log.moc"
