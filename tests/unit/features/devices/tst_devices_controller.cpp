// The devices screen's controller and cards against the devices API
// without a service: the allowance card's states, each card's title, icon,
// time seen, "بدون نشانی" and masked address (never the whole token); a
// rename trimmed and capped, spaces only sending nothing; each change
// followed by a fetch; a refused change keeping the roster and saying why;
// copying the whole address; and sign-out forgetting the roster.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/devices/device_page.h"
#include "features/devices/devices_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_device_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/recording_clipboard.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace pelmora;

namespace {
// Converts UTF-8 source text to QString, so the Persian literals in the rows compare as the same
// characters the controller produces.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Base record with a token, the prefix "a1b2" and an address whose last path segment starts with
// that prefix; entries in more are inserted afterwards and so replace these defaults, as the "no
// prefix" and "without a token" rows do.
QJsonObject device(qint64 id, const QJsonObject& more = {}) {
    QJsonObject entry{{QStringLiteral("id"), id},
                      {QStringLiteral("has_token"), true},
                      {QStringLiteral("token_prefix"), QStringLiteral("a1b2")},
                      {QStringLiteral("doh_url"),
                       QStringLiteral("https://resolver.pelmora.test/dns-query/a1b2c3d4e5f6")}};
    for (auto it = more.begin(); it != more.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

// Builds the exception from a 409 reply whose body has a detail field;
// aRefusedChangeKeepsTheRoster expects that detail text to reach actionFailed unchanged.
ApiException refusal(const QString& message) {
    return ApiException::fromReply(
        409, QJsonDocument(QJsonObject{{QStringLiteral("detail"), message}}).toJson());
}
} // namespace

class TstDevicesController : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeDeviceRepository> m_api;
    test::RecordingClipboard m_clipboard;
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<SessionController> m_session;
    // Declared last, so when the test object is destroyed the controller goes before the
    // repository, clipboard and session it was built from.
    std::unique_ptr<DevicesController> m_controller;

    // Awaits the first load, requires that it produced a roster, then clears the recorded calls so
    // later comparisons see only what the action under test sent, without the initial list.
    void loaded() {
        test::await(m_controller->load());
        QVERIFY(m_controller->state().data().has_value());
        m_api->calls.clear();
    }

private Q_SLOTS:
    // Runs before each test: fresh fakes and a session that has already accepted tokens, so every
    // controller starts signed in; signOutForgetsTheRoster ends that session itself.
    void init() {
        m_api = std::make_unique<test::FakeDeviceRepository>();
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        m_signal = std::make_unique<SessionSignal>();
        m_session = std::make_unique<SessionController>(*m_signal, *m_tokens);
        test::await(m_session->acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        m_controller = std::make_unique<DevicesController>(*m_api, m_clipboard, *m_session);
    }

    // The title is used and max in Persian digits, e.g. used 1 and max 3 give "۱ از ۳ دستگاه". At
    // the limit atLimit is true with its own message; with issuing_available false the paused
    // message wins and atLimit stays false even though used equals max.
    void allowance_data() {
        QTest::addColumn<QJsonObject>("allowance");
        QTest::addColumn<bool>("atLimit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("below the limit")
            << QJsonObject{{QStringLiteral("max_devices"), 3}, {QStringLiteral("used"), 1}} << false
            << s("۱ از ۳ دستگاه")
            << s("هر دستگاه نشانی اختصاصی خودش را دارد و جداگانه باطل می‌شود.");
        QTest::newRow("at the limit")
            << QJsonObject{{QStringLiteral("max_devices"), 2}, {QStringLiteral("used"), 2}} << true
            << s("۲ از ۲ دستگاه")
            << s("برای افزودن دستگاه تازه، یکی از دستگاه‌های زیر را باطل کنید.");
        QTest::newRow("issuing paused")
            << QJsonObject{{QStringLiteral("max_devices"), 2},
                           {QStringLiteral("used"), 2},
                           {QStringLiteral("issuing_available"), false}}
            << false << s("۲ از ۲ دستگاه")
            << s("صدور نشانی تازه موقتاً ممکن نیست. این مشکل سمت ماست و در حال بررسی است.");
    }
    void allowance() {
        QFETCH(QJsonObject, allowance);
        QFETCH(bool, atLimit);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Set before loaded(), so the load reads this allowance.
        m_api->allowance = allowance;
        m_api->add(device(1));
        loaded();
        // The page reaches QML as a QVariant, so it is unpacked to DeviceList here.
        const DeviceList list = m_controller->qmlPage().value<DeviceList>();
        QCOMPARE(list.atLimit(), atLimit);
        QCOMPARE(list.allowanceTitle(), title);
        QCOMPARE(list.allowanceMessage(), message);
        QVERIFY(!list.isEmpty());
    }

    // Rows pin title, icon, relative time and masked address; the masked form keeps the host,
    // drops the path, and ends with the token_prefix followed by an ellipsis.
    void cards_data() {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("seen");
        QTest::addColumn<bool>("withoutAddress");
        QTest::addColumn<QString>("masked");
        const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));
        QTest::newRow("named phone, seen 5 minutes ago")
            << device(1, {{QStringLiteral("label"), s("گوشی من")},
                          {QStringLiteral("platform"), QStringLiteral("Android")},
                          {QStringLiteral("last_seen_at"),
                           now.addSecs(-5 * 60).toString(Qt::ISODate)}})
            << s("گوشی من") << s("phone_android") << s("۵ دقیقه پیش") << false
            << s("resolver.pelmora.test/a1b2…");
        // 45 days before the fixed now is shown as one month; with no label the title is the fixed
        // unnamed text.
        QTest::newRow("unnamed, 45 days")
            << device(2, {{QStringLiteral("platform"), QStringLiteral("windows")},
                          {QStringLiteral("last_seen_at"), now.addDays(-45).toString(Qt::ISODate)}})
            << s("دستگاه بی‌نام") << s("desktop_windows") << s("۱ ماه پیش") << false
            << s("resolver.pelmora.test/a1b2…");
        // An empty prefix leaves only the host, slash and ellipsis; no last_seen_at gives an empty
        // seen text, and "tv" gets the generic devices icon.
        QTest::newRow("no prefix") << device(3, {{QStringLiteral("platform"), QStringLiteral("tv")},
                                                 {QStringLiteral("token_prefix"), QString()}})
                                   << s("دستگاه بی‌نام") << s("devices") << QString()
                                   << false << s("resolver.pelmora.test/…");
        // has_token false marks the card withoutAddress, hides the address and empties the seen
        // text even though last_seen_at is set.
        QTest::newRow("without a token, seen but not said")
            << device(4, {{QStringLiteral("has_token"), false},
                          {QStringLiteral("platform"), QStringLiteral("ios")},
                          {QStringLiteral("last_seen_at"),
                           now.addSecs(-60 * 60).toString(Qt::ISODate)}})
            << s("دستگاه بی‌نام") << s("phone_iphone") << QString() << true
            << QString();
    }
    void cards() {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(QString, seen);
        QFETCH(bool, withoutAddress);
        QFETCH(QString, masked);
        // The same fixed now as in the rows is passed to DeviceCard::of, so the relative times do
        // not depend on the clock.
        const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));
        const DeviceCard card = DeviceCard::of(Device::fromJson(entry), now);
        QCOMPARE(card.title(), title);
        QCOMPARE(card.icon(), icon);
        QCOMPARE(card.seen(), seen);
        QCOMPARE(card.withoutAddress(), withoutAddress);
        QCOMPARE(card.showsAddress(), !withoutAddress);
        QCOMPARE(card.maskedAddress(), masked);
        // The masked address never holds the whole token.
        QVERIFY(!card.maskedAddress().contains(QStringLiteral("a1b2c3")));
    }

    // calls records each repository request as text; a blank rename sends nothing, not even the
    // follow-up list, and 70 characters are cut to the first 60.
    void renameTrimsAndCaps_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("trimmed") << s("  لپ‌تاپ  ")
                                 << QStringList{s("rename 1 لپ‌تاپ"),
                                                QStringLiteral("list")};
        QTest::newRow("spaces only") << s("   ") << QStringList();
        QTest::newRow("capped at 60")
            << QString(70, QLatin1Char('x'))
            << QStringList{QStringLiteral("rename 1 ") + QString(60, QLatin1Char('x')),
                           QStringLiteral("list")};
    }
    void renameTrimsAndCaps() {
        QFETCH(QString, typed);
        QFETCH(QStringList, calls);
        m_api->add(device(1));
        loaded();
        m_controller->rename(1, typed);
        // rename does its work asynchronously, so the test polls until both the action and the
        // following reload have finished before reading the calls.
        QTRY_VERIFY(!m_controller->acting() && !m_controller->state().isLoading());
        QCOMPARE(m_api->calls, calls);
    }

    // Rotating device 2 must send rotate then list, and the rotated signal carries the new Device;
    // revoking device 1 leaves one item and emits revoked with id 1.
    void changesFetchTheRosterAgain() {
        m_api->add(device(1));
        m_api->add(device(2));
        loaded();
        // The connection hears of each change (it follows its own device).
        QSignalSpy rotated(m_controller.get(), &DevicesController::rotated);
        QSignalSpy revoked(m_controller.get(), &DevicesController::revoked);
        m_controller->rotate(2);
        QTRY_COMPARE(m_api->calls,
                     (QStringList{QStringLiteral("rotate 2"), QStringLiteral("list")}));
        QTRY_VERIFY(!m_controller->state().isLoading());
        // The reloaded roster's second item carries the rotated address, so the state was replaced
        // by the fetch that followed the change.
        QVERIFY(
            m_controller->state().data()->items().at(1).dohUrl().endsWith(QStringLiteral("-new")));
        QCOMPARE(rotated.size(), 1);
        QVERIFY(rotated.at(0).at(0).value<Device>().dohUrl().endsWith(QStringLiteral("-new")));
        m_controller->revoke(1);
        QTRY_VERIFY(!m_controller->acting() && !m_controller->state().isLoading());
        QCOMPARE(m_controller->state().data()->items().size(), 1);
        QCOMPARE(revoked.size(), 1);
        QCOMPARE(revoked.at(0).at(0).toLongLong(), 1);
    }

    // After a 409 refusal, actionFailed gets the server's detail text, revoked is not emitted and
    // the state equals the snapshot taken before the attempt.
    void aRefusedChangeKeepsTheRoster() {
        m_api->add(device(1));
        loaded();
        const LoadState<DeviceRoster> before = m_controller->state();
        QSignalSpy failed(m_controller.get(), &DevicesController::actionFailed);
        QSignalSpy revoked(m_controller.get(), &DevicesController::revoked);
        m_api->failNext = refusal(QStringLiteral("نشد"));
        m_controller->revoke(1);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(revoked.size(), 0);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("نشد"));
        // Only the revoke was sent: a refused change is not followed by a list.
        QCOMPARE(m_api->calls, QStringList{QStringLiteral("revoke 1")});
        QVERIFY(m_controller->state() == before);
        QVERIFY(!m_controller->acting());
    }

    void copyPutsTheWholeAddress() {
        // copy gets the full address, not the masked text shown on the card, and the clipboard
        // must receive it unchanged.
        m_controller->copy(QStringLiteral("https://resolver.pelmora.test/dns-query/a1b2c3d4e5f6"));
        QCOMPARE(m_clipboard.copied,
                 QStringLiteral("https://resolver.pelmora.test/dns-query/a1b2c3d4e5f6"));
    }

    void signOutForgetsTheRoster() {
        m_api->add(device(1));
        loaded();
        // Only the session is told to forget, yet the controller's roster and page must be gone,
        // so the controller follows session sign-out on its own.
        test::await(m_session->forget());
        QVERIFY(!m_controller->state().data().has_value());
        QVERIFY(!m_controller->qmlPage().isValid());
    }
};

QTEST_GUILESS_MAIN(TstDevicesController)
#include "tst_devices_controller.moc"
