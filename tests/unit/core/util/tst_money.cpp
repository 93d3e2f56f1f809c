/*
 * Checks Money, an amount held as a 64-bit count of rials, through QtTest's data-driven cases:
 * each _data slot fills a table of rows, and its paired slot fetches one row per run and compares.
 * The cases cover rounding to tomans at both ends of the 64-bit range, the Persian display texts,
 * the gadget properties read the way QML reads them, parsing from every kind of JSON value, and
 * equality together with the plain log text. The toString overload lets QCOMPARE print Money
 * values on failure, and fromJsonText builds JSON values the way the JSON reader produces them.
 */
#include "core/util/money.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaProperty>
#include <QTest>
#include <limits>

namespace pelmora {

// Lets QCOMPARE print both sides of a failed Money comparison.
char* toString(const Money& money) {
    // QTest::toString returns a char buffer from new[] that QtTest frees after printing, so the
    // caller never deletes it.
    return QTest::toString(money.toString());
}

} // namespace pelmora

using pelmora::Money;

namespace {

// The two extremes check that rounding and formatting never overflow when the magnitude can't
// grow.
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();

// The first element of a JSON array text, as the JSON reader produced it.
QJsonValue fromJsonText(const char* arrayText) {
    // The text is wrapped in an array because QJsonDocument only takes an object or an array at
    // the top. If the text fails to parse, the array is empty and at(0) gives an Undefined value.
    return QJsonDocument::fromJson(arrayText).array().at(0);
}

} // namespace

class TstMoney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tomans_data();
    void tomans();
    void texts_data();
    void texts();
    void propertiesMatchAccessors();
    void parse_data();
    void parse();
    void equalityAndLogText();
};

// Tomans are rials divided by ten, rounded half away from zero, so a value of exactly x.5 moves
// outward on both sides of zero.
void TstMoney::tomans_data() {
    QTest::addColumn<qint64>("amountIrr");
    QTest::addColumn<qint64>("tomans");

    QTest::newRow("whole tomans") << qint64(10000) << qint64(1000);
    QTest::newRow("zero") << qint64(0) << qint64(0);
    QTest::newRow("below half rounds down") << qint64(14) << qint64(1);
    QTest::newRow("half rounds up") << qint64(15) << qint64(2);
    QTest::newRow("negative below half rounds toward zero") << qint64(-14) << qint64(-1);
    QTest::newRow("negative half rounds away from zero") << qint64(-15) << qint64(-2);
    QTest::newRow("less than half a toman") << qint64(4) << qint64(0);
    // Worked number: 9223372036854775807 / 10 is 922337203685477580.7, which rounds up to ...581.
    // The rounding must happen without adding 5 to the rials first, or the sum would overflow.
    QTest::newRow("maximum") << int64Max << qint64(922337203685477581);
    // -9223372036854775808 / 10 is -922337203685477580.8, which rounds to ...581 in magnitude.
    // Negating the minimum itself would overflow, so it is a boundary of its own.
    QTest::newRow("minimum") << int64Min << qint64(-922337203685477581);
}

void TstMoney::tomans() {
    QFETCH(qint64, amountIrr);
    QFETCH(qint64, tomans);
    // Money is built straight from the rials, so each row tests tomans() alone, with no parsing
    // involved.
    QCOMPARE(Money(amountIrr).tomans(), tomans);
}

// All three texts show tomans in Persian digits, grouped by threes with U+066C. A negative amount
// starts with U+2212 rather than a hyphen, and label() adds the currency word after a space.
void TstMoney::texts_data() {
    QTest::addColumn<qint64>("amountIrr");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("signedText");

    QTest::newRow("positive") << qint64(10000) << QStringLiteral("۱\u066C۰۰۰")
                              << QStringLiteral("۱\u066C۰۰۰ تومان")
                              << QStringLiteral("+۱\u066C۰۰۰");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("۰") << QStringLiteral("۰ تومان")
                          << QStringLiteral("۰");
    QTest::newRow("negative") << qint64(-50000) << QStringLiteral("\u2212۵\u066C۰۰۰")
                              << QStringLiteral("\u2212۵\u066C۰۰۰ تومان")
                              << QStringLiteral("\u2212۵\u066C۰۰۰");
    // The sign follows the rials, not the rounded tomans.
    QTest::newRow("positive rials, zero tomans")
        << qint64(4) << QStringLiteral("۰") << QStringLiteral("۰ تومان") << QStringLiteral("+۰");
    // A negative amount that rounds to zero tomans shows no minus at all, while a positive one
    // still keeps its plus sign.
    QTest::newRow("negative rials, zero tomans")
        << qint64(-4) << QStringLiteral("۰") << QStringLiteral("۰ تومان") << QStringLiteral("۰");
    // The magnitude of the 64-bit minimum has no positive qint64, so this row checks that grouping
    // still gives every digit of the rounded tomans.
    QTest::newRow("minimum")
        << int64Min << QStringLiteral("\u2212۹۲۲\u066C۳۳۷\u066C۲۰۳\u066C۶۸۵\u066C۴۷۷\u066C۵۸۱")
        << QStringLiteral("\u2212۹۲۲\u066C۳۳۷\u066C۲۰۳\u066C۶۸۵\u066C۴۷۷\u066C۵۸۱ تومان")
        << QStringLiteral("\u2212۹۲۲\u066C۳۳۷\u066C۲۰۳\u066C۶۸۵\u066C۴۷۷\u066C۵۸۱");
}

void TstMoney::texts() {
    QFETCH(qint64, amountIrr);
    QFETCH(QString, grouped);
    QFETCH(QString, label);
    QFETCH(QString, signedText);

    const Money money(amountIrr);
    QCOMPARE(money.grouped(), grouped);
    QCOMPARE(money.label(), label);
    QCOMPARE(money.signedText(), signedText);
}

// -50015 rials gives -5001.5 tomans, which rounds away from zero to -5002, so the rounded and
// grouped values are all checked on a non-trivial amount.
void TstMoney::propertiesMatchAccessors() {
    // QML reads a Money through its meta-object: every property must exist
    // under its name, be read-only and give what the accessor gives.
    const Money money(-50015);
    const QMetaObject& meta = Money::staticMetaObject;
    const QList<std::pair<const char*, QVariant>> expected{
        {"amountIrr", money.amountIrr()},   {"tomans", money.tomans()},
        {"grouped", money.grouped()},       {"label", money.label()},
        {"signedText", money.signedText()},
    };
    for (const auto& [name, value] : expected) {
        const int index = meta.indexOfProperty(name);
        QVERIFY2(index >= 0, name);
        const QMetaProperty property = meta.property(index);
        QVERIFY2(!property.isWritable(), name);
        // readOnGadget reads the property from the plain value without a QObject, which is how a
        // gadget is read. The QVariant must equal the accessor's result in both type and value.
        QCOMPARE(property.readOnGadget(&money), value);
    }
}

// parse never throws. Anything it can't read as a whole number of rials gives a zero amount rather
// than an error.
void TstMoney::parse_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<qint64>("amountIrr");

    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0);

    QTest::newRow("integer") << fromJsonText("[1200]") << qint64(1200);
    QTest::newRow("negative integer") << fromJsonText("[-1200]") << qint64(-1200);
    // 2^53 + 1 has no exact double: an integer must not pass through one.
    QTest::newRow("integer beyond double precision")
        << fromJsonText("[9007199254740993]") << qint64(9007199254740993);
    // QJsonValue built from a qint64 keeps the integer, so the largest value must come back
    // without rounding through a double.
    QTest::newRow("maximum integer") << QJsonValue(int64Max) << int64Max;

    // Non-integer JSON numbers round half away from zero, the same way tomans() rounds.
    QTest::newRow("number rounds half up") << fromJsonText("[12.5]") << qint64(13);
    QTest::newRow("number rounds down") << fromJsonText("[12.4]") << qint64(12);
    QTest::newRow("negative number rounds half away from zero")
        << fromJsonText("[-12.5]") << qint64(-13);
    QTest::newRow("number with zero fraction") << fromJsonText("[1200.0]") << qint64(1200);
    // A double outside the qint64 range clamps to the nearest end instead of wrapping or becoming
    // zero.
    QTest::newRow("number above the range clamps") << QJsonValue(1e300) << int64Max;
    QTest::newRow("number below the range clamps") << QJsonValue(-1e300) << int64Min;

    // Text is trimmed and then read only as a plain signed integer. A fraction, a group separator,
    // a value out of range, empty text or words all give zero rather than a partial value.
    QTest::newRow("text with spaces around")
        << QJsonValue(QStringLiteral(" 1200 ")) << qint64(1200);
    QTest::newRow("negative text") << QJsonValue(QStringLiteral("-300")) << qint64(-300);
    QTest::newRow("text with a fraction") << QJsonValue(QStringLiteral("12.5")) << qint64(0);
    QTest::newRow("text with a group separator")
        << QJsonValue(QStringLiteral("1,200")) << qint64(0);
    QTest::newRow("text beyond the range")
        << QJsonValue(QStringLiteral("99999999999999999999")) << qint64(0);
    QTest::newRow("empty text") << QJsonValue(QString()) << qint64(0);
    QTest::newRow("words") << QJsonValue(QStringLiteral("free")) << qint64(0);

    // Types that carry no number (booleans, arrays, objects) give zero, even when an array or
    // object wraps a valid amount.
    QTest::newRow("boolean") << QJsonValue(true) << qint64(0);
    QTest::newRow("array") << QJsonValue(QJsonArray{1200}) << qint64(0);
    QTest::newRow("object") << QJsonValue(QJsonObject{{QStringLiteral("irr"), 1200}}) << qint64(0);
}

void TstMoney::parse() {
    QFETCH(QJsonValue, value);
    QFETCH(qint64, amountIrr);
    QCOMPARE(Money::parse(value), Money(amountIrr));
}

void TstMoney::equalityAndLogText() {
    // Equality compares the rials, so amounts that round to the same tomans can still differ.
    QVERIFY(Money(1500) == Money(1500));
    QVERIFY(!(Money(1500) == Money(1501)));
    QCOMPARE(Money(), Money(0));

    // The log text uses ASCII digits, a hyphen-minus and the rials unrounded, unlike the Persian
    // display texts.
    QCOMPARE(Money(1234567).toString(), QStringLiteral("1234567 IRR"));
    QCOMPARE(Money(-1500).toString(), QStringLiteral("-1500 IRR"));
}

QTEST_GUILESS_MAIN(TstMoney)
#include "tst_money.moc"
