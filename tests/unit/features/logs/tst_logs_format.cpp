// How the history screen writes its values: the local clock of an entry,
// the switch's subtitle and lock reason, the counts, the response time and
// each outcome's label and icon. The local zone is fixed at UTC+3:30 so the
// clock rows are exact on any machine.
#include "features/logs/log_format.h"

#include <QTimeZone>
#include <QtTest>
#include <ctime>

using namespace pelmora;

namespace {
QString s(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

class TstLogsFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // In the POSIX TZ form the offset counts west as positive, so IRST-3:30 means three and a
        // half hours ahead of UTC. tzset makes the C library read it before any local time is
        // computed.
        qputenv("TZ", "IRST-3:30");
        tzset();
    }

    // Every row expects two-digit hours and minutes written in Persian digits.
    void clock_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("clock");
        const QDate day(2024, 5, 2);
        QTest::newRow("padded hours and minutes")
            << QDateTime(day, QTime(9, 5), Qt::LocalTime) << s("۰۹:۰۵");
        QTest::newRow("midnight") << QDateTime(day, QTime(0, 0), Qt::LocalTime) << s("۰۰:۰۰");
        // Seconds are dropped, not rounded, so 23:59:59 shows as 23:59.
        QTest::newRow("last minute, seconds dropped")
            << QDateTime(day, QTime(23, 59, 59), Qt::LocalTime) << s("۲۳:۵۹");
        // 06:35 UTC plus 3:30 gives 10:05 local.
        QTest::newRow("universal time shown in local time")
            << QDateTime(day, QTime(6, 35), QTimeZone::utc()) << s("۱۰:۰۵");
        // 21:00 UTC plus 3:30 passes midnight to 00:30 on the next local day; only the clock is
        // shown, not the date.
        QTest::newRow("into the next local day")
            << QDateTime(day, QTime(21, 0), QTimeZone::utc()) << s("۰۰:۳۰");
    }
    void clock() {
        QFETCH(QDateTime, at);
        QTEST(LogFormat::clockText(at), "clock");
    }

    void retention_data() {
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QString>("text");
        // Zero and negative retention both produce the same switched-off text.
        QTest::newRow("none") << qint64(0)
                              << s("خاموش است و چیزی ذخیره نمی‌شود");
        QTest::newRow("below none")
            << qint64(-3) << s("خاموش است و چیزی ذخیره نمی‌شود");
        // Positive day counts are written in Persian digits, with the same wording for one day and
        // for thirty.
        QTest::newRow("one day") << qint64(1) << s("۱ روز نگه داشته می‌شود");
        QTest::newRow("thirty days")
            << qint64(30) << s("۳۰ روز نگه داشته می‌شود");
    }
    void retention() {
        QFETCH(qint64, days);
        QTEST(LogFormat::retentionText(days), "text");
    }

    void lockReason_data() {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("reason");
        // When the plan allows the history there is no lock reason, whether the switch is on or
        // off.
        QTest::newRow("allowed and off") << true << false << s("طلایی") << s("");
        QTest::newRow("allowed and on") << true << true << s("طلایی") << s("");
        // When the history is not allowed and is off, the reason names the plan if a name is
        // known. With an empty name it falls back to a wording about the current plan.
        QTest::newRow("not allowed and off: named plan")
            << false << false << s("برنزی")
            << s("تاریخچهٔ درخواست‌ها در پلن برنزی شما نیست.");
        QTest::newRow("not allowed and off: no plan name")
            << false << false << s("")
            << s("تاریخچهٔ درخواست‌ها در پلن فعلی شما نیست.");
        // Switching off stays possible after a plan lost the history.
        QTest::newRow("not allowed but on") << false << true << s("برنزی") << s("");
    }
    void lockReason() {
        QFETCH(bool, allowed);
        QFETCH(bool, enabled);
        QFETCH(QString, plan);
        // Designated initialisers set only the three fields under test; the rest keep the defaults
        // of LogSettings::Fields.
        const LogSettings settings(
            LogSettings::Fields{.allowed = allowed, .planName = plan, .enabled = enabled});
        QTEST(LogFormat::lockReason(settings), "reason");
    }

    // The same stored count feeds both the subtitle and the clear question, so each row checks
    // both texts.
    void counts_data() {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("question");
        QTest::newRow("one")
            << qint64(1) << s("۱ مورد ذخیره شده")
            << s("همهٔ ۱ مورد ذخیره‌شده حذف می‌شود و برگشتنی نیست.");
        QTest::newRow("two hundred and fifty")
            << qint64(250) << s("۲۵۰ مورد ذخیره شده")
            << s("همهٔ ۲۵۰ مورد ذخیره‌شده حذف می‌شود و برگشتنی نیست.");
    }
    void counts() {
        QFETCH(qint64, stored);
        QTEST(LogFormat::storedText(stored), "subtitle");
        QTEST(LogFormat::clearQuestion(stored), "question");
    }

    void responseTime_data() {
        QTest::addColumn<QVariant>("ms"); // invalid: not known
        QTest::addColumn<QString>("text");
        // An unknown time gives empty text, while zero is still written as 0ms.
        QTest::newRow("not known") << QVariant() << s("");
        QTest::newRow("zero") << QVariant(qint64(0)) << s("۰ms");
        // There is no thousands separator: 1234 becomes four Persian digits followed by ms.
        QTest::newRow("slow") << QVariant(qint64(1234)) << s("۱۲۳۴ms");
    }
    void responseTime() {
        QFETCH(QVariant, ms);
        // The table stores an invalid QVariant for an unknown time, and it becomes nullopt here
        // because responseTimeText takes an optional.
        const std::optional<qint64> known =
            ms.isValid() ? std::optional<qint64>(ms.toLongLong()) : std::nullopt;
        QTEST(LogFormat::responseTimeText(known), "text");
    }

    void outcome_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        // Each outcome is checked for both its label and its icon name, so a new outcome needs a
        // row here.
        QTest::newRow("blocked") << int(LogOutcome::blocked) << s("بسته شد") << s("block");
        QTest::newRow("proxied") << int(LogOutcome::proxied) << s("از مسیر پلمورا")
                                 << s("sync_alt");
        QTest::newRow("cached") << int(LogOutcome::cached) << s("از حافظه") << s("bolt");
        QTest::newRow("direct") << int(LogOutcome::direct) << s("مستقیم") << s("check");
    }
    void outcome() {
        QFETCH(int, outcome);
        QTEST(LogFormat::outcomeLabel(LogOutcome(outcome)), "label");
        QTEST(LogFormat::outcomeIcon(LogOutcome(outcome)), "icon");
    }

    void entryDetailJoinsOutcomeAndClock() {
        // Fields that are not named, such as the response time, keep their defaults.
        const LogRow row(LogRow::Fields{
            .ts = QDateTime(QDate(2024, 5, 2), QTime(5, 30), QTimeZone::utc()),
            .domain = s("example.com"),
            .outcome = LogOutcome::cached,
        });
        // The outcome label and the local clock are joined by a middle dot; 05:30 UTC plus 3:30
        // shows as 09:00.
        QCOMPARE(LogFormat::entryDetail(row), s("از حافظه · ۰۹:۰۰"));
    }
};

QTEST_GUILESS_MAIN(TstLogsFormat)
#include "tst_logs_format.moc"
