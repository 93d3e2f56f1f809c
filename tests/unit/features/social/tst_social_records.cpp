// The social channels as the service lists them and as the offline copy
// keeps them: which elements are kept and in what order, the copy written
// and read back, and a copy that cannot be read.
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "features/social/social_account.h"
#include "features/social/social_offline_copy.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;

namespace {

/// A JSON value written with single quotes, which stand for double quotes.
QJsonValue json(const char* text) {
    // Single quotes keep the test texts readable, so a text cannot hold a real apostrophe.
    QByteArray written(text);
    written.replace('\'', '"');
    QJsonParseError error{};
    // Wrapping the value as {"v": …} lets top-level null, numbers and strings be parsed as well as
    // lists and objects.
    const QJsonDocument document = QJsonDocument::fromJson("{\"v\":" + written + "}", &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("the test's JSON does not parse: %s", written.constData());
    return document.object().value(QLatin1String("v"));
}

QStringList keysOf(const QList<SocialAccount>& accounts) {
    QStringList keys;
    for (const SocialAccount& account : accounts)
        keys << account.key();
    return keys;
}

/// The words of `text`, split at spaces.
QStringList words(const char* text) {
    // Skipping empty parts means "" gives an empty list, the expected result for rows where
    // nothing is kept.
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

// Read as UTF-8 so the Persian label below keeps its letters.
SocialAccount account(const char* key, const char* url, const char* label, const char* handle) {
    return SocialAccount(QString::fromUtf8(key), QString::fromUtf8(url), QString::fromUtf8(label),
                         QString::fromUtf8(handle));
}

} // namespace

class TstSocialRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void list_data() {
        QTest::addColumn<QJsonValue>("social");
        QTest::addColumn<QStringList>("keys");

        // http and https are both kept, and the service's order is kept too.
        QTest::newRow("https and http kept, in order")
            << json("[{'key':'b','label':'B','url':'https://b.example/x'},"
                    "{'key':'a','label':'A','url':'http://a.example'}]")
            << words("b a");
        // Any other scheme is dropped, even one a system might open, such as tg.
        QTest::newRow("another scheme dropped")
            << json("[{'key':'f','label':'F','url':'ftp://f.example'},"
                    "{'key':'t','label':'T','url':'tg://resolve?domain=x'},"
                    "{'key':'a','label':'A','url':'https://a.example'}]")
            << words("a");
        // A label that is empty after trimming counts as missing.
        QTest::newRow("empty or blank label dropped")
            << json("[{'key':'e','label':'','url':'https://e.example'},"
                    "{'key':'s','label':'  ','url':'https://s.example'},"
                    "{'key':'a','label':'A','url':'https://a.example'}]")
            << words("a");
        // An https address without a host and a relative path are both dropped.
        QTest::newRow("no host dropped")
            << json("[{'key':'n','label':'N','url':'https:///path'},"
                    "{'key':'r','label':'R','url':'/relative'},"
                    "{'key':'a','label':'A','url':'https://a.example'}]")
            << words("a");
        // A key must be present and be text; the number 7 is not turned into a string.
        QTest::newRow("missing or non-text key dropped")
            << json("[{'label':'K','url':'https://k.example'},"
                    "{'key':7,'label':'K','url':'https://k.example'},"
                    "{'key':'a','label':'A','url':'https://a.example'}]")
            << words("a");
        // A handle of the wrong type becomes empty and does not drop the element.
        QTest::newRow("non-text handle is empty, element kept")
            << json("[{'key':'a','label':'A','url':'https://a.example','handle':5}]") << words("a");
        QTest::newRow("elements that are not objects dropped")
            << json(
                   "['https://a.example', 3, null, {'key':'a','label':'A','url':'https://a.example'}]")
            << words("a");
        // Anything but a list, including null or a missing value, gives no channels.
        QTest::newRow("not a list") << json("{'key':'a'}") << QStringList();
        QTest::newRow("null") << json("null") << QStringList();
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QStringList();
    }
    void list() {
        QFETCH(QJsonValue, social);
        QFETCH(QStringList, keys);
        QCOMPARE(keysOf(SocialAccount::listFromJson(social)), keys);
    }

    void fieldsAreTrimmed() {
        const QList<SocialAccount> read = SocialAccount::listFromJson(
            json("[{'key':' telegram ','label':' Pelmora ','url':' https://t.example/p ',"
                 "'handle':' @pelmora '}]"));
        // Key, label, address and handle all lose their surrounding spaces.
        QCOMPARE(read, (QList<SocialAccount>{
                           account("telegram", "https://t.example/p", "Pelmora", "@pelmora")}));
    }

    void icons_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("icon");
        QTest::newRow("telegram") << QStringLiteral("telegram") << QStringLiteral("send");
        QTest::newRow("instagram") << QStringLiteral("instagram") << QStringLiteral("photo_camera");
        QTest::newRow("discord") << QStringLiteral("discord") << QStringLiteral("forum");
        QTest::newRow("x") << QStringLiteral("x") << QStringLiteral("alternate_email");
        // x and twitter share one icon.
        QTest::newRow("twitter") << QStringLiteral("twitter") << QStringLiteral("alternate_email");
        QTest::newRow("youtube") << QStringLiteral("youtube") << QStringLiteral("smart_display");
        // Any key not listed gets the fallback icon.
        QTest::newRow("another") << QStringLiteral("mastodon") << QStringLiteral("public");
    }
    void icons() {
        QFETCH(QString, key);
        QFETCH(QString, icon);
        QCOMPARE(SocialAccount::iconFor(key), icon);
    }

    void offlineCopyRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        const QList<SocialAccount> accounts{
            account("telegram", "https://t.example/pelmora", "تلگرام", "@pelmora"),
            account("site", "http://pelmora.example", "Pelmora", ""),
        };
        {
            std::unique_ptr<PreferencesFile> preferences = PreferencesFile::open(path);
            // A fresh file has no copy and reads as an empty list.
            QCOMPARE(SocialOfflineCopy::read(*preferences), QList<SocialAccount>{});
            SocialOfflineCopy::write(*preferences, accounts);
            // Saved at once; saveNow is expected to report nothing, which the negation checks.
            QVERIFY(!preferences->saveNow());
        }
        // A new store over the same file: the copy survives a restart.
        std::unique_ptr<PreferencesFile> reopened = PreferencesFile::open(path);
        // Both channels come back equal, the Persian label and the empty handle included.
        QCOMPARE(SocialOfflineCopy::read(*reopened), accounts);
    }

    void unreadableCopy_data() {
        QTest::addColumn<QString>("copy");
        // Text cut off in the middle of a list, an object instead of a list, and an empty string.
        QTest::newRow("not JSON") << QStringLiteral("[{'key'");
        QTest::newRow("an object")
            << QStringLiteral("{\"key\":\"a\",\"label\":\"A\",\"url\":\"https://a.example\"}");
        QTest::newRow("empty") << QStringLiteral("");
    }
    void unreadableCopy() {
        QFETCH(QString, copy);
        QTemporaryDir dir;
        std::unique_ptr<PreferencesFile> preferences =
            PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
        // Puts the raw text under the key the offline copy is kept in, bypassing
        // SocialOfflineCopy::write.
        preferences->setString(PrefKeys::socialAccountsCache, copy);
        // Each unreadable form reads as an empty list rather than failing.
        QCOMPARE(SocialOfflineCopy::read(*preferences), QList<SocialAccount>{});
    }
};

QTEST_GUILESS_MAIN(TstSocialRecords)
#include "tst_social_records.moc"
