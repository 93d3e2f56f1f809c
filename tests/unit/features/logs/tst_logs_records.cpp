// The query-logs readers: the settings reply, one entry and the list
// reply, each as a table of what the service may send, read at a fixed
// moment so that entries without a readable time are exact.
#include "core/network/api_exception.h"
#include "features/logs/log_row.h"
#include "features/logs/log_settings.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <QtTest>

using namespace pelmora;

namespace {

/// A JSON object written with single quotes, which stand for double quotes.
QJsonObject json(const QString& text) {
    // Single quotes become double quotes, so replies can be written in C++ strings without
    // escaping. As a result, no test value can contain a single quote of its own.
    QByteArray written = text.toUtf8();
    written.replace('\'', '"');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(written, &error);
    // A table row that is not valid JSON aborts the whole run instead of being counted as an
    // unreadable reply.
    if (error.error != QJsonParseError::NoError)
        qFatal("the test's JSON does not parse: %s", written.constData());
    return document.object();
}

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// This fixed moment is passed to LogRow::fromJson, and entries with no usable time must come back
// with exactly this value.
const QDateTime kNow(QDate(2024, 5, 2), QTime(7, 0), QTimeZone::utc());

// This returns true only when the call throws an ApiException of the unreadable kind. A normal
// return or another kind gives false, and exceptions of other types propagate.
bool unreadable(const std::function<void()>& read) {
    try {
        read();
    } catch (const ApiException& e) {
        return e.kind == ApiException::Kind::unreadable;
    }
    return false;
}

} // namespace

class TstLogsRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settings_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<qint64>("retention");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<qint64>("stored");

        // The plan name comes back trimmed of its surrounding spaces; oldest is present, but none
        // of the checked getters read it.
        QTest::newRow("whole")
            << s("{'allowed':true,'plan_name':' طلایی ','retention_days':30,'enabled':true,"
                 "'stored_rows':250,'oldest':'2024-05-01T08:00:00Z'}")
            << true << true << s("طلایی") << qint64(30) << true << qint64(250);
        // A missing key and a null value read the same: false, empty text and zero.
        QTest::newRow("empty object: defaults")
            << s("{}") << true << false << s("") << qint64(0) << false << qint64(0);
        QTest::newRow("nulls: defaults")
            << s("{'allowed':null,'plan_name':null,'retention_days':null,'stored_rows':null}")
            << true << false << s("") << qint64(0) << false << qint64(0);
        // The string true and the number 1 are not taken as true, since only a JSON true counts,
        // yet neither makes the reply unreadable.
        QTest::newRow("booleans only for literal true")
            << s("{'allowed':'true','enabled':1}") << true << false << s("") << qint64(0) << false
            << qint64(0);
        // Fractions are truncated toward zero: 6.9 gives 6 and -2.5 gives -2.
        QTest::newRow("numbers truncated") << s("{'retention_days':6.9,'stored_rows':-2.5}") << true
                                           << false << s("") << qint64(6) << false << qint64(-2);
        QTest::newRow("oldest of any type is not read")
            << s("{'oldest':5}") << true << false << s("") << qint64(0) << false << qint64(0);
        // A count sent as text, or a plan name sent as a number, makes the whole reply unreadable
        // instead of defaulting; the expected values after readable are never reached for these
        // rows.
        QTest::newRow("count as text") << s("{'stored_rows':'250'}") << false << false << s("")
                                       << qint64(0) << false << qint64(0);
        QTest::newRow("days as text") << s("{'retention_days':'30'}") << false << false << s("")
                                      << qint64(0) << false << qint64(0);
        QTest::newRow("plan as number")
            << s("{'plan_name':3}") << false << false << s("") << qint64(0) << false << qint64(0);
    }
    void settings() {
        QFETCH(QString, reply);
        QFETCH(bool, readable);
        const QJsonObject object = json(reply);
        if (!readable) {
            // The lambda discards the result; only whether fromJson throws the unreadable kind is
            // checked.
            QVERIFY(unreadable([&] { LogSettings::fromJson(object); }));
            return;
        }
        const LogSettings read = LogSettings::fromJson(object);
        QTEST(read.allowed(), "allowed");
        QTEST(read.planName(), "plan");
        QTEST(read.retentionDays(), "retention");
        QTEST(read.enabled(), "enabled");
        QTEST(read.storedRows(), "stored");
    }

    void row_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QDateTime>("ts");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QVariant>("ms"); // invalid: none

        // 06:35 UTC is the expected time for every row with a readable ts, including the one
        // written with a +03:30 offset.
        const QDateTime asked(QDate(2024, 5, 2), QTime(6, 35), QTimeZone::utc());
        const int blocked = int(LogOutcome::blocked), proxied = int(LogOutcome::proxied),
                  cached = int(LogOutcome::cached), direct = int(LogOutcome::direct);
        // The domain is trimmed; id, query_type and reason are read from the reply but not
        // checked.
        QTest::newRow("whole")
            << s("{'id':9,'ts':'2024-05-02T06:35:00Z','domain':' example.com ','query_type':'A',"
                 "'response_type':'blocked','response_time_ms':12,'reason':'ads'}")
            << true << asked << s("example.com") << blocked << QVariant(qint64(12));
        // 10:05 at +03:30 is 06:35 UTC, and 40.9 milliseconds is truncated to 40.
        QTest::newRow("proxied, milliseconds and offset")
            << s("{'ts':'2024-05-02T10:05:00.000+03:30','domain':'a.ir',"
                 "'response_type':'proxied','response_time_ms':40.9}")
            << true << asked << s("a.ir") << proxied << QVariant(qint64(40));
        QTest::newRow("cached") << s("{'ts':'2024-05-02T06:35:00Z','response_type':'cached'}")
                                << true << asked << s("") << cached << QVariant();
        // Any response_type other than the three known ones, including a missing one, reads as
        // direct.
        QTest::newRow("another type is direct")
            << s("{'ts':'2024-05-02T06:35:00Z','response_type':'nxdomain'}") << true << asked
            << s("") << direct << QVariant();
        // Matching is case-sensitive, so Blocked falls through to direct.
        QTest::newRow("letter case counts")
            << s("{'ts':'2024-05-02T06:35:00Z','response_type':'Blocked'}") << true << asked
            << s("") << direct << QVariant();
        QTest::newRow("null time to answer")
            << s("{'ts':'2024-05-02T06:35:00Z','response_time_ms':null}") << true << asked << s("")
            << direct << QVariant();
        // A missing ts, text that does not parse as a time, and a numeric ts all fall back to kNow
        // instead of failing.
        QTest::newRow("no time: the moment of reading")
            << s("{'domain':'a.ir'}") << true << kNow << s("a.ir") << direct << QVariant();
        QTest::newRow("time that does not parse: the moment of reading")
            << s("{'ts':'yesterday'}") << true << kNow << s("") << direct << QVariant();
        QTest::newRow("time as a number: the moment of reading")
            << s("{'ts':1714631700}") << true << kNow << s("") << direct << QVariant();
        // A wrong type for domain, response_time_ms or response_type makes the entry unreadable,
        // unlike a wrong type for ts.
        QTest::newRow("domain as a number")
            << s("{'domain':5}") << false << QDateTime() << s("") << direct << QVariant();
        QTest::newRow("time to answer as text") << s("{'response_time_ms':'12'}") << false
                                                << QDateTime() << s("") << direct << QVariant();
        QTest::newRow("outcome as a boolean")
            << s("{'response_type':true}") << false << QDateTime() << s("") << direct << QVariant();
    }
    void row() {
        QFETCH(QString, entry);
        QFETCH(bool, readable);
        const QJsonObject object = json(entry);
        if (!readable) {
            QVERIFY(unreadable([&] { LogRow::fromJson(object, kNow); }));
            return;
        }
        const LogRow read = LogRow::fromJson(object, kNow);
        // The time is compared in UTC so that an entry written with an offset matches the UTC
        // expectation.
        QTEST(read.ts().toUTC(), "ts");
        QTEST(read.domain(), "domain");
        QTEST(int(read.outcome()), "outcome");
        // An entry without a response time must yield an invalid QVariant here, matching the
        // table's empty QVariant.
        QTEST(read.qmlResponseTimeMs(), "ms");
    }

    void list_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("domains");

        QTest::newRow("in the order received")
            << s("{'rows':[{'domain':'b.ir'},{'domain':'a.ir'},{'domain':'c.ir'}],'total':250}")
            << QStringList{s("b.ir"), s("a.ir"), s("c.ir")};
        // Numbers, strings, null and arrays inside rows are skipped silently, while the object
        // entries keep their order.
        QTest::newRow("entries that are not objects skipped")
            << s("{'rows':[3,{'domain':'a.ir'},'b.ir',null,[],{'domain':'c.ir'}]}")
            << QStringList{s("a.ir"), s("c.ir")};
        // A missing rows key, a null one, or an object in its place all give an empty list; total
        // is not needed for the domains.
        QTest::newRow("no rows") << s("{'total':0}") << QStringList();
        QTest::newRow("rows null") << s("{'rows':null}") << QStringList();
        QTest::newRow("rows not a list") << s("{'rows':{'domain':'a.ir'}}") << QStringList();
    }
    void list() {
        QFETCH(QString, reply);
        QStringList domains;
        for (const LogRow& row : LogRow::listFromJson(json(reply), kNow))
            domains << row.domain();
        QTEST(domains, "domains");
    }

    void aBadEntryFailsTheWholeList() {
        // The first entry is fine but the second has a numeric domain, so the whole list fails
        // instead of returning one entry.
        const QJsonObject reply = json(s("{'rows':[{'domain':'a.ir'},{'domain':7}]}"));
        QVERIFY(unreadable([&] { LogRow::listFromJson(reply, kNow); }));
    }
};

QTEST_GUILESS_MAIN(TstLogsRecords)
#include "tst_logs_records.moc"
