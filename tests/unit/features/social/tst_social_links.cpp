// The social channels' controller against the channels without a service:
// the offline copy first, the service's list replacing it and kept as the
// new copy, the copy again when the service fails, the last list kept
// beside another failure; and opening a channel, which takes only https
// addresses with a host and says so when it cannot.
#include "core/storage/preferences_file.h"
#include "features/social/social_links_controller.h"
#include "features/social/social_offline_copy.h"
#include "features/social/social_texts.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_social_repository.h"
#include "tests/support/recording_url_opener.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::FakeSocialRepository;

namespace {

// The label is the key in capitals, so each element has a non-blank label.
QJsonObject element(const QString& key, const QString& url) {
    return {{QStringLiteral("key"), key},
            {QStringLiteral("label"), key.toUpper()},
            {QStringLiteral("url"), url}};
}

// Keys in list order, so the comparisons check both which channels were kept and their order.
QStringList keysOf(const QList<SocialAccount>& accounts) {
    QStringList keys;
    for (const SocialAccount& account : accounts)
        keys << account.key();
    return keys;
}

/// An opener that the system refuses, or that breaks.
class FailingOpener final : public UrlOpener {
public:
    // Returns false as a refusing system would, or throws when throws is set; the controller is
    // expected to report either case as a message.
    bool open(const QUrl&) override {
        if (throws)
            throw std::runtime_error("no handler");
        return false;
    }
    bool throws = false;
};

} // namespace

class TstSocialLinks : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesFile> m_preferences;
    std::unique_ptr<FakeSocialRepository> m_apiHolder;
    // A member shared by all cases, so init empties what it recorded.
    test::RecordingUrlOpener m_opener;
    std::unique_ptr<SocialLinksController> m_controller;

    QList<SocialAccount> copy() const { return SocialOfflineCopy::read(*m_preferences); }

private Q_SLOTS:
    // Qt Test runs init before each case; clearing the file means no case starts with an offline
    // copy left by another.
    void init() {
        m_preferences = PreferencesFile::open(m_dir.filePath(QStringLiteral("preferences.json")));
        m_preferences->clear();
        m_apiHolder = std::make_unique<FakeSocialRepository>();
        m_opener.opened.clear();
        m_controller =
            std::make_unique<SocialLinksController>(*m_apiHolder, *m_preferences, m_opener);
    }

    void freshListReplacesTheCopy() {
        SocialOfflineCopy::write(*m_preferences,
                                 SocialAccount::listFromJson(QJsonArray{element(
                                     QStringLiteral("old"), QStringLiteral("https://o.example"))}));
        // The http channel is listed too; only opening is limited to https.
        m_apiHolder->social =
            QJsonArray{element(QStringLiteral("telegram"), QStringLiteral("https://t.example")),
                       element(QStringLiteral("site"), QStringLiteral("http://s.example"))};
        QStringList seen;
        // Records the keys at each state change, so the first entry shows what appeared before the
        // service answered.
        connect(m_controller.get(), &SocialLinksController::stateChanged, this,
                [&] { seen << keysOf(m_controller->accounts()).join(u','); });

        test::await(m_controller->build());

        // The copy showed while the service was asked.
        QCOMPARE(seen.first(), QStringLiteral("old"));
        QCOMPARE(keysOf(m_controller->accounts()),
                 (QStringList{QStringLiteral("telegram"), QStringLiteral("site")}));
        QVERIFY(!m_controller->loading());
        QVERIFY(!m_controller->failed());
        // The service's list is written back as the new offline copy.
        QCOMPARE(copy(), m_controller->accounts());
    }

    void serviceErrorShowsTheCopy_data() {
        QTest::addColumn<bool>("withCopy");
        QTest::newRow("with a copy") << true;
        QTest::newRow("without a copy") << false;
    }
    void serviceErrorShowsTheCopy() {
        QFETCH(bool, withCopy);
        const QList<SocialAccount> kept = SocialAccount::listFromJson(
            QJsonArray{element(QStringLiteral("kept"), QStringLiteral("https://k.example"))});
        if (withCopy)
            SocialOfflineCopy::write(*m_preferences, kept);
        // A refusal of the offline kind falls back to the copy without setting failed. The copy is
        // left as it was, or left empty when none existed.
        m_apiHolder->refusal = FakeSocialRepository::offline();

        test::await(m_controller->build());

        QCOMPARE(m_controller->accounts(), withCopy ? kept : QList<SocialAccount>());
        QVERIFY(!m_controller->failed());
        QCOMPARE(copy(), withCopy ? kept : QList<SocialAccount>());
    }

    void otherFailureKeepsTheLastList() {
        m_apiHolder->social =
            QJsonArray{element(QStringLiteral("telegram"), QStringLiteral("https://t.example"))};
        test::await(m_controller->build());
        const QList<SocialAccount> shown = m_controller->accounts();

        // A different failure sets failed, and the list from the earlier build stays on screen.
        m_apiHolder->breaks = true;
        test::await(m_controller->build());

        QVERIFY(m_controller->failed());
        QCOMPARE(m_controller->accounts(), shown);
    }

    void ensureLoadedBuildsOnce() {
        m_apiHolder->social =
            QJsonArray{element(QStringLiteral("telegram"), QStringLiteral("https://t.example"))};
        m_controller->ensureLoaded();
        // ensureLoaded returns nothing to await, so the test polls until loading ends.
        QTRY_VERIFY(!m_controller->loading());
        // A second ensureLoaded after a finished build asks the service nothing, while refresh
        // asks again.
        m_controller->ensureLoaded();
        QCOMPARE(m_apiHolder->calls, 1);
        m_controller->refresh();
        QTRY_COMPARE(m_apiHolder->calls, 2);
    }

    void open_data() {
        QTest::addColumn<QString>("url");
        // Selects the opener: 0 records what it is given, 1 refuses, and 2 throws.
        QTest::addColumn<int>("opener"); // 0 recording, 1 refusing, 2 throwing
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://t.example/pelmora") << 0 << true;
        QTest::newRow("http is listed but not opened")
            << QStringLiteral("http://t.example") << 0 << false;
        QTest::newRow("no host") << QStringLiteral("https:///x") << 0 << false;
        QTest::newRow("does not parse") << QStringLiteral("https://exa mple.com") << 0 << false;
        QTest::newRow("the system refuses") << QStringLiteral("https://t.example") << 1 << false;
        QTest::newRow("the system breaks") << QStringLiteral("https://t.example") << 2 << false;
    }
    void open() {
        QFETCH(QString, url);
        QFETCH(int, opener);
        QFETCH(bool, opened);
        FailingOpener failing;
        failing.throws = opener == 2;
        // The cast gives both branches the type UrlOpener&, so the conditional operator can pick
        // between two different derived classes.
        UrlOpener& used = opener == 0 ? static_cast<UrlOpener&>(m_opener) : failing;
        SocialLinksController controller(*m_apiHolder, *m_preferences, used);
        // An empty handle; only the address and the label matter when opening.
        const SocialAccount account(QStringLiteral("telegram"), url, QStringLiteral("تلگرام"), {});

        // Returns nothing on success, or a message to show.
        const std::optional<QString> problem = controller.open(account);

        if (opened) {
            QCOMPARE(problem, std::nullopt);
            // Only a parsed https address with a host reaches the opener, and it reaches it
            // exactly once.
            QCOMPARE(m_opener.opened, QList<QUrl>{QUrl(url)});
        } else {
            // Every failure, whether a bad address, a refusal or a throw, gives the same message
            // with the channel's label put in.
            QCOMPARE(problem, SocialTexts::openFailed().arg(QStringLiteral("تلگرام")));
            // In the rejected-address rows the recording opener is never called; in the other rows
            // it was not the opener used.
            QVERIFY(m_opener.opened.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TstSocialLinks)
#include "tst_social_links.moc"
