// Notices through a real freedesktop notification service: Debian's dunst
// on a private session bus (tests/support/with-notification-service),
// asked afterwards through dunstctl what it was given.
#include "platform/notices/freedesktop_notice_sink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;

namespace {

/// Runs dunstctl with `arguments`; its standard output.
QByteArray dunstctl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("dunstctl"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qWarning("dunstctl %s failed: %s", qUtf8Printable(arguments.join(QLatin1Char(' '))),
                 process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

/// One notification the service closed, as its history keeps it.
struct Kept {
    QString appName;
    QString summary;
    QString body;
    uint id = 0;
};

/// Closes everything on screen and reads the service's history.
QList<Kept> closeAllAndReadHistory() {
    dunstctl({QStringLiteral("close-all")});
    QList<Kept> kept;
    // dunstctl history: {"type": "aa{sv}", "data": [[{key: {"type", "data"}}, ...]]}
    const QJsonArray entries =
        QJsonDocument::fromJson(dunstctl({QStringLiteral("history")}))[QLatin1String("data")]
            .toArray()
            .at(0)
            .toArray();
    for (const QJsonValue& e : entries) {
        const auto field = [&e](const char* key) {
            return e[QLatin1String(key)][QLatin1String("data")];
        };
        kept << Kept{field("appname").toString(), field("summary").toString(),
                     field("body").toString(), uint(field("id").toInt())};
    }
    return kept;
}

} // namespace

class TstFreedesktopNotices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs a session bus: run through tests/support/with-notification-service");
    }

    // The second notice with the same id replaces the first on screen: the
    // service got the first's number as replaces_id and kept one
    // notification, with the newer text; another id is a notification of
    // its own.
    void postsAndReplaces() {
        FreedesktopNoticeSink sink(QStringLiteral("Pelmora DNS"));
        QVERIFY(sink.prepare());
        QSignalSpy posted(&sink, &FreedesktopNoticeSink::posted);

        sink.show({.id = 100,
                   .title = QStringLiteral("محافظت فعال شد"),
                   .body = QStringLiteral("از طریق dns.example")});
        QTRY_COMPARE(posted.size(), 1);
        const uint first = posted.at(0).at(1).toUInt();
        QVERIFY(first > 0);
        sink.show({.id = 100,
                   .title = QStringLiteral("اتصال برقرار نشد"),
                   .body = QStringLiteral("برنامه را باز کنید تا علت را ببینید.")});
        QTRY_COMPARE(posted.size(), 2);
        QCOMPARE(posted.at(1).at(1).toUInt(), first);
        QCOMPARE(dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}).trimmed(),
                 QByteArray("1"));

        sink.show({.id = 1007, .title = QStringLiteral("پیام تازه"), .body = QString()});
        QTRY_COMPARE(posted.size(), 3);
        QVERIFY(posted.at(2).at(1).toUInt() != first);

        const QList<Kept> kept = closeAllAndReadHistory();
        QCOMPARE(kept.size(), 2);
        QList<QStringList> described;
        for (const Kept& k : kept)
            described << QStringList{k.appName, k.summary, k.body, QString::number(k.id == first)};
        std::sort(described.begin(), described.end());
        QCOMPARE(described,
                 (QList<QStringList>{
                     {QStringLiteral("Pelmora DNS"), QStringLiteral("اتصال برقرار نشد"),
                      QStringLiteral("برنامه را باز کنید تا علت را ببینید."), QStringLiteral("1")},
                     {QStringLiteral("Pelmora DNS"), QStringLiteral("پیام تازه"), QString(),
                      QStringLiteral("0")},
                 }));
    }

    // Without a service nothing is posted and nothing fails; the sink asks
    // again at the next notice.
    void withoutServiceDropsSilently() {
        FreedesktopNoticeSink sink(QStringLiteral("Pelmora DNS"),
                                   QDBusConnection(QStringLiteral("not connected")));
        QSignalSpy posted(&sink, &FreedesktopNoticeSink::posted);
        QVERIFY(!sink.prepare());
        sink.show({.id = 100, .title = QStringLiteral("الف"), .body = QStringLiteral("ب")});
        QTest::qWait(200);
        QCOMPARE(posted.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstFreedesktopNotices)
#include "tst_freedesktop_notices.moc"
