// The device records read from the devices API's JSON: lenient defaults,
// trimming, truncation, and a whole-read failure for a value of the wrong type.
#include "core/network/api_exception.h"
#include "features/devices/device.h"
#include "features/devices/device_roster.h"

#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;

namespace {
// Aborts the whole run with qFatal when a fixture is not valid JSON or not an object, so a typo in
// a fixture cannot pass as a lenient-parsing result.
QJsonObject parse(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad fixture: %s", json.constData());
    return document.object();
}
} // namespace

class TestDeviceRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void device_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("dohUrl");
        QTest::addColumn<bool>("hasToken");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QStringList>("signedOut");
        QTest::addColumn<QDateTime>("lastSeenAt");

        const QString url = QStringLiteral("https://r.pelmora.test/dns-query/ab12");
        const QDateTime none;
        // Label and address are trimmed; signed_out keeps only string entries that are non-blank
        // after trimming, so the blank text, 3, null and the object are dropped, leaving two
        // names. The trailing Z makes the time UTC.
        QTest::newRow("usable, texts trimmed, signed-out entries filtered")
            << QByteArray("{\"id\":7,\"label\":\"  Office PC \",\"doh_url\":\" "
                          "https://r.pelmora.test/dns-query/ab12 "
                          "\",\"has_token\":true,\"last_seen_at\":\"2024-05-01T10:00:00Z\","
                          "\"signed_out\":[\"Old PC\",\"  \",3,null,{\"a\":1},\" Phone \"]}")
            << qint64(7) << QStringLiteral("Office PC") << url << true << true
            << QStringList{QStringLiteral("Old PC"), QStringLiteral("Phone")}
            << QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
        // has_token counts only as the JSON boolean true; the string "true" gives false, and with
        // no token the record is not usable even though it has an address.
        QTest::newRow("has_token as the text true is not a token")
            << QByteArray("{\"id\":7,\"doh_url\":\"https://r.pelmora.test/dns-query/"
                          "ab12\",\"has_token\":\"true\"}")
            << qint64(7) << QString() << url << false << false << QStringList() << none;
        // An address of spaces trims to empty, and usable needs both a token and a non-empty
        // address, so a token alone still gives false.
        QTest::newRow("token without an address is not usable")
            << QByteArray(R"({"id":7,"doh_url":"   ","has_token":true,"label":""})") << qint64(7)
            << QString() << QString() << true << false << QStringList() << none;
        // 12.9 becomes 12 by truncation, not rounding; null values fall back to defaults instead
        // of failing, and text that is not a date leaves lastSeenAt invalid.
        QTest::newRow("real id truncated, unparseable date missing, nulls default")
            << QByteArray(
                   R"({"id":12.9,"label":null,"signed_out":null,"has_token":null,"last_seen_at":"yesterday"})")
            << qint64(12) << QString() << QString() << false << false << QStringList() << none;
        // 13:30:00.123456 at +03:30 is 10:00:00.123 UTC: the offset is subtracted and the fraction
        // kept to milliseconds.
        QTest::newRow("fractional seconds and an offset")
            << QByteArray(R"({"id":3,"last_seen_at":"2024-05-01T13:30:00.123456+03:30"})")
            << qint64(3) << QString() << QString() << false << false << QStringList()
            << QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 123), Qt::UTC);
    }

    void device() {
        QFETCH(QByteArray, json);
        const Device device = Device::fromJson(parse(json));
        QTEST(device.id(), "id");
        QTEST(device.label(), "label");
        QTEST(device.dohUrl(), "dohUrl");
        QTEST(device.hasToken(), "hasToken");
        QTEST(device.isUsable(), "usable");
        QTEST(device.signedOut(), "signedOut");
        QFETCH(QDateTime, lastSeenAt);
        // Validity is compared first, since the rows use an invalid QDateTime for "no time"; only
        // valid times are then compared, with the parsed one converted to UTC to match the
        // expected value.
        QCOMPARE(device.lastSeenAt().isValid(), lastSeenAt.isValid());
        if (lastSeenAt.isValid())
            QCOMPARE(device.lastSeenAt().toUTC(), lastSeenAt);
    }

    void roster_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<qint64>("maxDevices");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<bool>("issuingAvailable");

        // Every field missing still reads: no items, maxDevices 1, used 0 and issuing available,
        // so each roster field has a default.
        QTest::newRow("empty reply")
            << QByteArray("{}") << QList<qint64>() << qint64(1) << qint64(0) << true;
        // Items that are not objects (5, "x", null) are skipped rather than failing the read; 3.0
        // gives 3, 1.7 truncates to 1, and plan_name is not checked.
        QTest::newRow("non-object items skipped, numbers truncated")
            << QByteArray(
                   R"({"items":[{"id":1},5,"x",null,{"id":2}],"max_devices":3.0,"used":1.7,"plan_name":"Family"})")
            << QList<qint64>{1, 2} << qint64(3) << qint64(1) << true;
        // issuing_available is false only for the JSON boolean false; null and the string "false"
        // both keep the default true.
        QTest::newRow("issuing_available null")
            << QByteArray(R"({"issuing_available":null})") << QList<qint64>() << qint64(1)
            << qint64(0) << true;
        QTest::newRow("issuing_available false")
            << QByteArray(R"({"issuing_available":false})") << QList<qint64>() << qint64(1)
            << qint64(0) << false;
        QTest::newRow("issuing_available as the text false")
            << QByteArray(R"({"issuing_available":"false"})") << QList<qint64>() << qint64(1)
            << qint64(0) << true;
    }

    void roster() {
        QFETCH(QByteArray, json);
        const DeviceRoster roster = DeviceRoster::fromJson(parse(json));
        QList<qint64> ids;
        // The ids are collected in roster order, so the comparison also checks that skipped items
        // do not reorder the rest.
        for (const Device& device : roster.items())
            ids.append(device.id());
        QTEST(ids, "ids");
        QTEST(roster.maxDevices(), "maxDevices");
        QTEST(roster.used(), "used");
        QTEST(roster.issuingAvailable(), "issuingAvailable");
    }

    // Unlike null or a missing optional field, a present value of the wrong type, or a missing id,
    // fails the entire read, for a single device and for a roster with one bad item alike.
    void wrongTypeFailsTheRead_data() {
        QTest::addColumn<bool>("isRoster");
        QTest::addColumn<QByteArray>("json");

        QTest::newRow("device without id") << false << QByteArray(R"({"label":"PC"})");
        QTest::newRow("id as text") << false << QByteArray(R"({"id":"7"})");
        QTest::newRow("label as number") << false << QByteArray(R"({"id":7,"label":5})");
        QTest::newRow("signed_out as text") << false << QByteArray(R"({"id":7,"signed_out":"PC"})");
        QTest::newRow("last_seen_at as number")
            << false << QByteArray(R"({"id":7,"last_seen_at":17})");
        QTest::newRow("items as object") << true << QByteArray(R"({"items":{"id":1}})");
        QTest::newRow("max_devices as text") << true << QByteArray(R"({"max_devices":"3"})");
        QTest::newRow("an item without id") << true << QByteArray(R"({"items":[{"label":"PC"}]})");
    }

    // Passes only if fromJson throws an ApiException of kind unreadable; the checks show such a
    // failure is reported as an unreadable reply with status 200, not as a network error.
    void wrongTypeFailsTheRead() {
        QFETCH(bool, isRoster);
        QFETCH(QByteArray, json);
        const QJsonObject object = parse(json);
        try {
            if (isRoster)
                DeviceRoster::fromJson(object);
            else
                Device::fromJson(object);
        } catch (const ApiException& e) {
            QCOMPARE(e.kind, ApiException::Kind::unreadable);
            QCOMPARE(e.statusCode, std::optional<int>(200));
            QVERIFY(!e.isNetwork);
            return;
        }
        // Reached only when neither fromJson call threw.
        QFAIL("the read succeeded");
    }
};

QTEST_GUILESS_MAIN(TestDeviceRecords)
#include "tst_device_records.moc"
