/*
 * Data-driven tests of the digits helpers. They convert between ASCII, Persian and Arabic-Indic
 * digits, format numbers with grouping, wrap text in a left-to-right isolate and normalise Iranian
 * mobile numbers. Each slot has a _data function listing rows and a test function that fetches one
 * row and compares the helper's result with the expected column.
 */
#include "core/util/digits.h"

#include <QTest>
#include <limits>

using namespace pelmora::digits;

namespace {

// Both strings list the digits zero to nine in order, so the character at index i is digit i.
const QString persianDigits = QStringLiteral("۰۱۲۳۴۵۶۷۸۹");
const QString arabicIndicDigits = QStringLiteral("٠١٢٣٤٥٦٧٨٩");

// Wraps `text` in the left-to-right isolate pair.
QString isolated(const QString& text) {
    // Expected values use the library's own constants; isolateLtr_data pins them to U+2066 and
    // U+2069.
    return QChar(leftToRightIsolate) + text + QChar(popDirectionalIsolate);
}

} // namespace

class TstDigits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toPersianDigits_data();
    void toPersianDigits();
    void toWesternDigits_data();
    void toWesternDigits();
    void digitsOnly_data();
    void digitsOnly();
    void formatThousands_data();
    void formatThousands();
    void isolateLtr_data();
    void isolateLtr();
    void normalizeIranMobile_data();
    void normalizeIranMobile();
    void formatMobileForDisplay_data();
    void formatMobileForDisplay();
};

void TstDigits::toPersianDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("every ASCII digit") << QStringLiteral("0123456789") << persianDigits;
    // Non-digit characters, including the minus sign and letters, pass through; only ASCII digits
    // change.
    QTest::newRow("other characters kept")
        << QStringLiteral("v1.2 (−3) ab") << QStringLiteral("v۱.۲ (−۳) ab");
    // Conversion goes only from ASCII, so digits already in another script stay as they are.
    QTest::newRow("Arabic-Indic digits are not touched") << arabicIndicDigits << arabicIndicDigits;
}

void TstDigits::toPersianDigits() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(pelmora::digits::toPersianDigits(text), expected);
}

void TstDigits::toWesternDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("every Persian digit") << persianDigits << QStringLiteral("0123456789");
    QTest::newRow("every Arabic-Indic digit") << arabicIndicDigits << QStringLiteral("0123456789");
    // Each of the three digit sets, even mixed within one word, comes out as ASCII.
    QTest::newRow("mixed digits, other characters kept")
        << QStringLiteral("کد ۱2٣-x") << QStringLiteral("کد 123-x");
}

void TstDigits::toWesternDigits() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(pelmora::digits::toWesternDigits(text), expected);
}

void TstDigits::digitsOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no digits") << QStringLiteral("abc - تست") << QString();
    // The result is always ASCII, whatever script each digit came in, so this mixed number reduces
    // to twelve ASCII digits.
    QTest::newRow("all three digit sets, separators dropped")
        << QStringLiteral("+98 (912) ۳۴۵-٦٧٨٩") << QStringLiteral("989123456789");
    // Only ASCII, Persian and Arabic-Indic digits count; other scripts'
    // decimal digits (Devanagari, full-width) are dropped like letters.
    QTest::newRow("other scripts' digits dropped")
        << QStringLiteral("1५2３") << QStringLiteral("12");
}

void TstDigits::digitsOnly() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(pelmora::digits::digitsOnly(text), expected);
}

void TstDigits::formatThousands_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
    QTest::newRow("three digits, no separator") << qint64(999) << QStringLiteral("999");
    // Groups of three are joined by U+066C, counted from the right: 123456 becomes 123, U+066C,
    // 456.
    QTest::newRow("four digits") << qint64(1000) << QStringLiteral("1\u066C000");
    QTest::newRow("two full groups") << qint64(123456) << QStringLiteral("123\u066C456");
    // Negatives start with U+2212 rather than an ASCII hyphen, and the sign is not counted in the
    // grouping.
    QTest::newRow("negative, no separator") << qint64(-5) << QStringLiteral("\u22125");
    QTest::newRow("negative") << qint64(-1234567) << QStringLiteral("\u22121\u066C234\u066C567");
    QTest::newRow("maximum") << std::numeric_limits<qint64>::max()
                             << QStringLiteral(
                                    "9\u066C223\u066C372\u066C036\u066C854\u066C775\u066C807");
    // The minimum's magnitude, 9223372036854775808, is one more than the maximum and has no
    // positive qint64, so this row checks it is formatted without overflow.
    QTest::newRow("minimum")
        << std::numeric_limits<qint64>::min()
        << QStringLiteral("\u22129\u066C223\u066C372\u066C036\u066C854\u066C775\u066C808");
}

void TstDigits::formatThousands() {
    QFETCH(qint64, n);
    QFETCH(QString, expected);
    QCOMPARE(pelmora::digits::formatThousands(n), expected);
}

void TstDigits::isolateLtr_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Empty text gets no isolate marks.
    QTest::newRow("empty stays empty") << QString() << QString();
    QTest::newRow("address") << QStringLiteral("dns.example.ir")
                             << QStringLiteral("\u2066dns.example.ir\u2069");
}

void TstDigits::isolateLtr() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(pelmora::digits::isolateLtr(text), expected);
}

void TstDigits::normalizeIranMobile_data() {
    QTest::addColumn<QString>("text");
    // Empty when the text is not a mobile number.
    QTest::addColumn<QString>("expected");

    const QString national = QStringLiteral("09123456789");

    // Every accepted input reduces to the eleven-digit national form. +98 912 345 6789 gives the
    // digits 989123456789, whose leading 98 becomes 0, and a ten-digit number starting with 9 gets
    // a 0 in front.
    QTest::newRow("national form unchanged") << national << national;
    QTest::newRow("Persian digits") << QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹") << national;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("٠٩١٢٣٤٥٦٧٨٩") << national;
    QTest::newRow("separators") << QStringLiteral("0912-345 6789") << national;
    QTest::newRow("plus and country code") << QStringLiteral("+98 912 345 6789") << national;
    QTest::newRow("0098 and country code") << QStringLiteral("0098 912 345 6789") << national;
    QTest::newRow("country code without prefix") << QStringLiteral("989123456789") << national;
    QTest::newRow("ten digits starting with 9") << QStringLiteral("9123456789") << national;

    // These rows are rejected for wrong length or a wrong leading pair. +98 912 345 678 leaves
    // eleven digits starting with 98, which is not the national form.
    QTest::newRow("ten digits starting with 0") << QStringLiteral("0912345678") << QString();
    QTest::newRow("eleven digits starting with 08") << QStringLiteral("08123456789") << QString();
    QTest::newRow("twelve digits") << QStringLiteral("091234567890") << QString();
    QTest::newRow("country code with a short number")
        << QStringLiteral("+98 912 345 678") << QString();
    QTest::newRow("letters only") << QStringLiteral("phone") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TstDigits::normalizeIranMobile() {
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const std::optional<QString> result = pelmora::digits::normalizeIranMobile(text);
    // The optional must be empty exactly when the expected column is empty; the value is compared
    // only when present.
    QCOMPARE(result.has_value(), !expected.isEmpty());
    if (result)
        QCOMPARE(*result, expected);
}

void TstDigits::formatMobileForDisplay_data() {
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("expected");

    // Digits become Persian, the eleven are split 4-3-4 with spaces, and the result is isolated so
    // it reads left to right inside right-to-left text.
    QTest::newRow("eleven digits grouped 4-3-4")
        << QStringLiteral("09123456789") << isolated(QStringLiteral("۰۹۱۲ ۳۴۵ ۶۷۸۹"));
    // A ten-character input is converted and isolated but not grouped.
    QTest::newRow("ten characters left ungrouped")
        << QStringLiteral("9123456789") << isolated(QStringLiteral("۹۱۲۳۴۵۶۷۸۹"));
    // Empty input stays empty, with no isolate marks.
    QTest::newRow("empty") << QString() << QString();
}

void TstDigits::formatMobileForDisplay() {
    QFETCH(QString, mobile);
    QFETCH(QString, expected);
    QCOMPARE(pelmora::digits::formatMobileForDisplay(mobile), expected);
}

QTEST_GUILESS_MAIN(TstDigits)
#include "tst_digits.moc"
