// The notifications feature's readers and formats: the notification record
// and the list reply, the unread-count reply, the icon of a type, the age
// of a notification and the badge of a count, each as a table of what the
// service may send.
#include "core/network/api_exception.h"
#include "features/notifications/app_notification.h"
#include "features/notifications/notification_format.h"
#include "features/notifications/unread_summary.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <QtTest>

using namespace pelmora;

namespace {

/// A JSON object written with single quotes, which stand for double quotes.
QJsonObject json(const QString& text) {
    QByteArray written = text.toUtf8();
    written.replace('\'', '"');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(written, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("the test's JSON does not parse: %s", written.constData());
    return document.object();
}

QString s(const char* text) {
    return QString::fromUtf8(text);
}

QList<qint64> idsOf(const QList<AppNotification>& list) {
    QList<qint64> ids;
    for (const AppNotification& n : list)
        ids.append(n.id());
    return ids;
}

} // namespace

class TstNotificationsRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notification_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QDateTime>("createdAt"); // invalid: none

        const QDateTime utc(QDate(2026, 1, 2), QTime(3, 4, 5, 678), QTimeZone::utc());
        QTest::newRow("whole")
            << s("{'id':7,'title':' تمدید ','body':'b','type':'payment','read':true,"
                 "'created_at':'2026-01-02T03:04:05.678Z'}")
            << true << qint64(7) << s("تمدید") << s("payment") << true << utc;
        QTest::newRow("only the id")
            << s("{'id':7}") << true << qint64(7) << s("") << s("") << false << QDateTime();
        QTest::newRow("fractional id cut")
            << s("{'id':7.9}") << true << qint64(7) << s("") << s("") << false << QDateTime();
        QTest::newRow("read only for JSON true") << s("{'id':7,'read':'true'}") << true << qint64(7)
                                                 << s("") << s("") << false << QDateTime();
        QTest::newRow("read 1 is unread") << s("{'id':7,'read':1}") << true << qint64(7) << s("")
                                          << s("") << false << QDateTime();
        QTest::newRow("type keeps its case")
            << s("{'id':7,'type':' Payment '}") << true << qint64(7) << s("") << s("Payment")
            << false << QDateTime();
        QTest::newRow("offset date-time")
            << s("{'id':7,'created_at':'2026-01-02T06:34:05.678+03:30'}") << true << qint64(7)
            << s("") << s("") << false << utc;
        QTest::newRow("date-time without milliseconds")
            << s("{'id':7,'created_at':'2026-01-02T03:04:05Z'}") << true << qint64(7) << s("")
            << s("") << false << utc.addMSecs(-678);
        QTest::newRow("date-time not a text")
            << s("{'id':7,'created_at':1767323045}") << true << qint64(7) << s("") << s("") << false
            << QDateTime();
        QTest::newRow("date-time that does not parse")
            << s("{'id':7,'created_at':'yesterday'}") << true << qint64(7) << s("") << s("")
            << false << QDateTime();
        QTest::newRow("no id") << s("{'title':'x'}") << false << qint64(0) << s("") << s("")
                               << false << QDateTime();
        QTest::newRow("id as text")
            << s("{'id':'7'}") << false << qint64(0) << s("") << s("") << false << QDateTime();
        QTest::newRow("id 0") << s("{'id':0}") << false << qint64(0) << s("") << s("") << false
                              << QDateTime();
        QTest::newRow("title of the wrong type") << s("{'id':7,'title':5}") << false << qint64(0)
                                                 << s("") << s("") << false << QDateTime();
    }
    void notification() {
        QFETCH(QString, reply);
        QFETCH(bool, readable);
        const QJsonObject object = json(reply);
        if (!readable) {
            QVERIFY_THROWS_EXCEPTION(ApiException, AppNotification::fromJson(object));
            return;
        }
        const AppNotification n = AppNotification::fromJson(object);
        QTEST(n.id(), "id");
        QTEST(n.title(), "title");
        QTEST(n.type(), "type");
        QTEST(n.read(), "read");
        QFETCH(QDateTime, createdAt);
        QCOMPARE(n.createdAt().has_value(), createdAt.isValid());
        if (createdAt.isValid())
            QCOMPARE(n.createdAt()->toMSecsSinceEpoch(), createdAt.toMSecsSinceEpoch());
        QCOMPARE(n.qmlCreatedAt().isValid(), createdAt.isValid());
    }

    void list_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("in the service's order")
            << s("{'items':[{'id':3},{'id':9},{'id':1}],'total':3}") << true
            << QList<qint64>{3, 9, 1};
        QTest::newRow("no items") << s("{'total':0}") << true << QList<qint64>{};
        QTest::newRow("null items") << s("{'items':null}") << true << QList<qint64>{};
        QTest::newRow("entries that are not objects skipped")
            << s("{'items':[5,'x',null,[],{'id':2}]}") << true << QList<qint64>{2};
        QTest::newRow("entries without a usable id skipped, never read as 0")
            << s("{'items':[{'title':'a'},{'id':'4'},{'id':0},{'id':-3},{'id':null},{'id':5}]}")
            << true << QList<qint64>{5};
        QTest::newRow("items not a list") << s("{'items':{'id':1}}") << false << QList<qint64>{};
        QTest::newRow("an entry that fails to read")
            << s("{'items':[{'id':1},{'id':2,'body':[]}]}") << false << QList<qint64>{};
    }
    void list() {
        QFETCH(QString, reply);
        QFETCH(bool, readable);
        const QJsonObject object = json(reply);
        if (!readable) {
            const ApiException e = [&] {
                try {
                    AppNotification::listFromJson(object);
                } catch (const ApiException& thrown) {
                    return thrown;
                }
                return ApiException(ApiException::Kind::status);
            }();
            QCOMPARE(e.kind, ApiException::Kind::unreadable);
            return;
        }
        QTEST(idsOf(AppNotification::listFromJson(object)), "ids");
    }

    void copyWithMarksRead() {
        const AppNotification unread =
            AppNotification::fromJson(json(QStringLiteral("{'id':4,'title':'t','read':false}")));
        const AppNotification read = unread.copyWith({.read = true});
        QVERIFY(read.read());
        QCOMPARE(read.copyWith({.read = false}), unread);
        QCOMPARE(unread.copyWith({}), unread);
    }

    void unreadSummary_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("unread");
        QTest::addColumn<bool>("hasLatest");
        QTest::addColumn<QVariant>("latestId");    // invalid: none
        QTest::addColumn<QVariant>("latestTitle"); // invalid: none
        QTest::addColumn<QString>("latestBody");
        QTest::newRow("count and latest")
            << s("{'unread':3,'latest':{'id':9,'title':' تمدید ','body':' متن '}}") << true
            << qint64(3) << true << QVariant(qint64(9)) << QVariant(s("تمدید")) << s("متن");
        QTest::newRow("count, latest null") << s("{'unread':3,'latest':null}") << true << qint64(3)
                                            << false << QVariant() << QVariant() << s("");
        QTest::newRow("latest not an object") << s("{'unread':0,'latest':[1]}") << true << qint64(0)
                                              << false << QVariant() << QVariant() << s("");
        QTest::newRow("nothing") << s("{}") << true << qint64(0) << false << QVariant()
                                 << QVariant() << s("");
        QTest::newRow("fractional count cut") << s("{'unread':2.7}") << true << qint64(2) << false
                                              << QVariant() << QVariant() << s("");
        QTest::newRow("negative count is 0") << s("{'unread':-4}") << true << qint64(0) << false
                                             << QVariant() << QVariant() << s("");
        QTest::newRow("blank title, no body")
            << s("{'unread':1,'latest':{'id':9,'title':'   '}}") << true << qint64(1) << true
            << QVariant(qint64(9)) << QVariant() << s("");
        QTest::newRow("latest with odd types is read as none, not a failure")
            << s("{'unread':1,'latest':{'id':'9','title':5,'body':false}}") << true << qint64(1)
            << true << QVariant() << QVariant() << s("");
        QTest::newRow("count as text") << s("{'unread':'3'}") << false << qint64(0) << false
                                       << QVariant() << QVariant() << s("");
    }
    void unreadSummary() {
        QFETCH(QString, reply);
        QFETCH(bool, readable);
        const QJsonObject object = json(reply);
        if (!readable) {
            QVERIFY_THROWS_EXCEPTION(ApiException, UnreadSummary::fromJson(object));
            return;
        }
        const UnreadSummary summary = UnreadSummary::fromJson(object);
        QTEST(summary.unread(), "unread");
        QTEST(summary.latest().has_value(), "hasLatest");
        if (!summary.latest())
            return;
        const LatestNotification& latest = *summary.latest();
        QFETCH(QVariant, latestId);
        QFETCH(QVariant, latestTitle);
        QCOMPARE(latest.id ? QVariant(*latest.id) : QVariant(), latestId);
        QCOMPARE(latest.title ? QVariant(*latest.title) : QVariant(), latestTitle);
        QTEST(latest.body, "latestBody");
    }

    void icon_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("payment") << s("payment") << s("receipt");
        QTest::newRow("invoice") << s("invoice") << s("receipt");
        QTest::newRow("subscription") << s("subscription") << s("card_membership");
        QTest::newRow("renewal") << s("renewal") << s("card_membership");
        QTest::newRow("ticket") << s("ticket") << s("support_agent");
        QTest::newRow("referral") << s("referral") << s("card_giftcard");
        QTest::newRow("security") << s("security") << s("shield");
        QTest::newRow("other letter case") << s("Payment") << s("info");
        QTest::newRow("unknown") << s("news") << s("info");
        QTest::newRow("none") << s("") << s("info");
    }
    void icon() {
        QFETCH(QString, type);
        QTEST(NotificationFormat::iconFor(type), "icon");
    }

    void age_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        const qint64 minute = 60;
        const qint64 hour = 60 * minute;
        const qint64 day = 24 * hour;
        QTest::newRow("90 seconds") << qint64(90) << s("همین حالا");
        QTest::newRow("a moment to come") << qint64(-30) << s("همین حالا");
        QTest::newRow("just under 2 minutes") << 2 * minute - 1 << s("همین حالا");
        QTest::newRow("2 minutes") << 2 * minute << s("۲ دقیقه پیش");
        QTest::newRow("59 minutes 59 seconds") << hour - 1 << s("۵۹ دقیقه پیش");
        QTest::newRow("an hour") << hour << s("۱ ساعت پیش");
        QTest::newRow("23 hours and a half") << 23 * hour + 30 * minute << s("۲۳ ساعت پیش");
        QTest::newRow("a day") << day << s("۱ روز پیش");
        QTest::newRow("29 days") << 29 * day + hour << s("۲۹ روز پیش");
        QTest::newRow("30 days") << 30 * day << s("۱ ماه پیش");
        QTest::newRow("45 days") << 45 * day << s("۱ ماه پیش");
        QTest::newRow("a year") << 365 * day << s("۱۲ ماه پیش");
    }
    void age() {
        QFETCH(qint64, secondsAgo);
        const QDateTime now(QDate(2026, 3, 21), QTime(12, 0), QTimeZone::utc());
        QTEST(NotificationFormat::ageText(now.addSecs(-secondsAgo), now), "text");
    }

    void ageAcrossTimeZones() {
        // The same moment written in another zone is the same age.
        const QDateTime now(QDate(2026, 3, 21), QTime(12, 0), QTimeZone::utc());
        const QDateTime tehran = now.addSecs(-3 * 3600).toTimeZone(QTimeZone(12600));
        QCOMPARE(NotificationFormat::ageText(tehran, now), s("۳ ساعت پیش"));
    }

    void badge_data() {
        QTest::addColumn<QVariant>("count"); // invalid: none
        QTest::addColumn<QString>("text");
        QTest::newRow("no count") << QVariant() << s("");
        QTest::newRow("zero") << QVariant(qint64(0)) << s("");
        QTest::newRow("five") << QVariant(qint64(5)) << s("۵");
        QTest::newRow("99") << QVariant(qint64(99)) << s("۹۹");
        QTest::newRow("100") << QVariant(qint64(100)) << s("۹۹+");
    }
    void badge() {
        QFETCH(QVariant, count);
        const std::optional<qint64> value =
            count.isValid() ? std::optional(count.toLongLong()) : std::nullopt;
        QTEST(NotificationFormat::badgeText(value), "text");
    }
};

QTEST_GUILESS_MAIN(TstNotificationsRecords)
#include "tst_notifications_records.moc"
