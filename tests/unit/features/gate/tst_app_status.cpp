// The status reply as the gate reads it: a table of what the service may
// send, and what the build may then offer.
#include "core/network/api_exception.h"
#include "features/gate/app_status.h"

#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;

namespace {
// Keeps non-ASCII literals in the rows decoded as UTF-8.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

class TstAppStatus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only JSON true counts, so "true" as text reads as false without failing; blank or
    // whitespace-only messages and download addresses become an empty QVariant, others are
    // trimmed, and a null block_reason still leaves blocked set.
    void read_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<QVariant>("message");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("forceUpdate");
        QTest::addColumn<QVariant>("downloadUrl");
        QTest::newRow("empty") << s("{}") << false << QVariant() << false << false << QVariant();
        QTest::newRow("maintenance as text") << s("{\"maintenance\":\"true\"}") << false
                                             << QVariant() << false << false << QVariant();
        QTest::newRow("blank message") << s("{\"maintenance\":true,\"maintenance_message\":\"  \"}")
                                       << true << QVariant() << false << false << QVariant();
        QTest::newRow("message trimmed")
            << s("{\"maintenance\":true,\"maintenance_message\":\" تا ساعت ۸ \"}") << true
            << QVariant(s("تا ساعت ۸")) << false << false << QVariant();
        QTest::newRow("blank download address")
            << s("{\"force_update\":true,\"download_url\":\" \"}") << false << QVariant() << false
            << true << QVariant();
        QTest::newRow("blocked, null reason") << s("{\"blocked\":true,\"block_reason\":null}")
                                              << false << QVariant() << true << false << QVariant();
    }
    // The qml accessors return QVariant, so an absent value compares equal to QVariant().
    void read() {
        QFETCH(QString, reply);
        const AppStatus status =
            AppStatus::fromJson(QJsonDocument::fromJson(reply.toUtf8()).object());
        QTEST(status.maintenance(), "maintenance");
        QTEST(status.qmlMaintenanceMessage(), "message");
        QTEST(status.blocked(), "blocked");
        QTEST(status.forceUpdate(), "forceUpdate");
        QTEST(status.qmlDownloadUrl(), "downloadUrl");
    }

    // A value of the wrong JSON type makes the whole read throw, unlike the text "true" for
    // maintenance, which only reads as false.
    void aMistypedValueFailsTheRead() {
        QVERIFY_THROWS_EXCEPTION(
            ApiException,
            AppStatus::fromJson(QJsonDocument::fromJson("{\"latest_version\":2.1}").object()));
    }

    // A download is offered only with an address and on the direct channel; a default status has
    // no address, so it offers nothing even on direct.
    void downloadsAreOfferedOutsideTheStoreOnly() {
        const AppStatus withUrl = AppStatus::fromJson(
            QJsonDocument::fromJson("{\"download_url\":\"https://example.test/x\"}").object());
        QVERIFY(withUrl.canOfferDownload(ReleaseChannel::direct));
        QVERIFY(!withUrl.canOfferDownload(ReleaseChannel::myket));
        QVERIFY(!AppStatus().canOfferDownload(ReleaseChannel::direct));
    }
};

QTEST_GUILESS_MAIN(TstAppStatus)
#include "tst_app_status.moc"
