// A top-up's amount and key: the amount rule of the field, the preset it
// starts with, the shortfall rounded up so the top-up covers it, and one
// idempotency key per (amount, rail, invoice) for the life of a sheet.
#include "features/billing/topup_amount.h"
#include "features/billing/topup_key.h"

#include <QRegularExpression>
#include <QtTest>

using namespace pelmora;

class TestTopup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("rials"); // -1: no amount
        QTest::newRow("persian with separator") << QStringLiteral("۱۲٬۰۰۰") << qint64(120000);
        QTest::newRow("arabic-indic") << QStringLiteral("٥٠٠") << qint64(5000);
        QTest::newRow("latin with spaces") << QStringLiteral(" 12 000 ") << qint64(120000);
        QTest::newRow("zero") << QStringLiteral("0") << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
        QTest::newRow("letters only") << QStringLiteral("abc") << qint64(-1);
        QTest::newRow("below any minimum still an amount") << QStringLiteral("1") << qint64(10);
        QTest::newRow("too large") << QStringLiteral("99999999999999999999") << qint64(-1);
    }
    void amountRule() {
        QFETCH(QString, typed);
        QFETCH(qint64, rials);
        const std::optional<Money> amount = topup_amount::fromText(typed);
        QCOMPARE(amount ? amount->amountIrr() : -1, rials);
    }

    void presets_data() {
        QTest::addColumn<qint64>("rials");
        QTest::addColumn<QString>("text");
        QTest::newRow("rounded half up") << qint64(1234565) << QStringLiteral("123457");
        QTest::newRow("whole") << qint64(120000) << QStringLiteral("12000");
        QTest::newRow("none") << qint64(0) << QString();
    }
    void presets() {
        QFETCH(qint64, rials);
        QFETCH(QString, text);
        QCOMPARE(topup_amount::presetText(Money(rials)), text);
    }

    void shortfallIsCoveredInWholeTomans() {
        QCOMPARE(topup_amount::coveringShortfall(Money(12344)), Money(12350));
        QCOMPARE(topup_amount::coveringShortfall(Money(12340)), Money(12340));
        QCOMPARE(topup_amount::coveringShortfall(Money(1)), Money(10));
        QCOMPARE(topup_amount::coveringShortfall(Money(0)), Money(0));
        // Its preset text, then read back, never falls short.
        const Money covering = topup_amount::coveringShortfall(Money(1234565));
        QVERIFY(topup_amount::fromText(topup_amount::presetText(covering))->amountIrr() >= 1234565);
    }

    void oneKeyPerRequest() {
        int drawn = 0;
        TopupKey keys([&drawn] { return QStringLiteral("k%1").arg(++drawn); });
        const QString card = keys.keyFor(Money(120000), QStringLiteral("zibal"), std::nullopt);
        // A retry of the same top-up reuses its key.
        QCOMPARE(keys.keyFor(Money(120000), QStringLiteral("zibal"), std::nullopt), card);
        // Another amount, rail or invoice is another request.
        const QString more = keys.keyFor(Money(130000), QStringLiteral("zibal"), std::nullopt);
        const QString crypto =
            keys.keyFor(Money(120000), QStringLiteral("nowpayments"), std::nullopt);
        const QString invoice = keys.keyFor(Money(120000), QStringLiteral("zibal"), qint64(0));
        QCOMPARE(QSet<QString>({card, more, crypto, invoice}).size(), 4);
        // Going back to the first request gives its key again.
        QCOMPARE(keys.keyFor(Money(120000), QStringLiteral("zibal"), std::nullopt), card);
        QCOMPARE(drawn, 4);
    }

    void randomKeysAreVersion4Uuids() {
        const QString key = TopupKey::randomKey();
        QVERIFY(QRegularExpression(
                    QStringLiteral(
                        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(key)
                    .hasMatch());
        QVERIFY(key != TopupKey::randomKey());
    }
};

QTEST_GUILESS_MAIN(TestTopup)
#include "tst_topup.moc"
