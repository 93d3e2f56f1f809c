/*
 * Tests MobileInputFormatter, which keeps a phone field grouped as four digits, three digits, then
 * the rest while the user types. formatEditUpdate takes the value before and after an edit and
 * keeps only digits, converting Persian and Arabic-Indic ones to ASCII. It regroups them, and a
 * result over eleven digits is cut back to eleven. The caret goes after as many digits as preceded
 * it in the edited text, so spaces inserted by the formatter or deleted by the user do not shift
 * it.
 */
#include "core/util/mobile_input_formatter.h"

#include <QTest>

using pelmora::MobileInputFormatter;
using pelmora::TextEditValue;

namespace {

// Builds a TextEditValue with equal selection start and end: a caret with nothing selected.
TextEditValue caretAt(const QString& text, int caret) {
    return TextEditValue{text, caret, caret};
}

} // namespace

class TstMobileInputFormatter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void group_data();
    void group();
    void formatEditUpdate_data();
    void formatEditUpdate();
};

void TstMobileInputFormatter::group_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("four digits") << QStringLiteral("0912") << QStringLiteral("0912");
    QTest::newRow("five digits") << QStringLiteral("09123") << QStringLiteral("0912 3");
    QTest::newRow("seven digits") << QStringLiteral("0912345") << QStringLiteral("0912 345");
    QTest::newRow("eight digits") << QStringLiteral("09123456") << QStringLiteral("0912 345 6");
    QTest::newRow("eleven digits")
        << QStringLiteral("09123456789") << QStringLiteral("0912 345 6789");
    // After the second space the remaining digits stay together, however many there are.
    QTest::newRow("longer text gets no third space")
        << QStringLiteral("0912345678901") << QStringLiteral("0912 345 678901");
}

void TstMobileInputFormatter::group() {
    QFETCH(QString, digits);
    QFETCH(QString, expected);
    QCOMPARE(MobileInputFormatter::group(digits), expected);
}

void TstMobileInputFormatter::formatEditUpdate_data() {
    QTest::addColumn<TextEditValue>("oldValue");
    QTest::addColumn<TextEditValue>("newValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");

    const QString full = QStringLiteral("0912 345 6789");

    QTest::newRow("first digit") << caretAt(QString(), 0) << caretAt(QStringLiteral("0"), 1)
                                 << QStringLiteral("0") << 1;
    QTest::newRow("fifth digit opens a group, caret after it")
        << caretAt(QStringLiteral("0912"), 4) << caretAt(QStringLiteral("09123"), 5)
        << QStringLiteral("0912 3") << 6;
    QTest::newRow("twelfth digit changes nothing")
        << caretAt(full, 13) << caretAt(QStringLiteral("0912 345 67895"), 14) << full << 13;
    QTest::newRow("deleting the first space keeps grouping and caret")
        << caretAt(full, 5) << caretAt(QStringLiteral("0912345 6789"), 4) << full << 4;
    QTest::newRow("deleting the second space keeps grouping and caret")
        << caretAt(full, 9) << caretAt(QStringLiteral("0912 3456789"), 8) << full << 8;
    QTest::newRow("deleting a digit regroups, caret after the digit before it")
        << caretAt(full, 7) << caretAt(QStringLiteral("0912 35 6789"), 6)
        << QStringLiteral("0912 356 789") << 6;
    QTest::newRow("digit typed before a space lands after it")
        << caretAt(QStringLiteral("0912 3"), 4) << caretAt(QStringLiteral("09120 3"), 5)
        << QStringLiteral("0912 03") << 6;
    QTest::newRow("pasted Persian digits become ASCII")
        << caretAt(QString(), 0) << caretAt(QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹"), 11) << full << 13;
    QTest::newRow("Arabic-Indic digits kept, other characters dropped")
        << caretAt(QString(), 0) << caretAt(QStringLiteral("٠٩١٢-ab-345"), 11)
        << QStringLiteral("0912 345") << 8;
    QTest::newRow("dropped letter does not move the caret")
        << caretAt(QStringLiteral("0912"), 4) << caretAt(QStringLiteral("0912a"), 5)
        << QStringLiteral("0912") << 4;
    QTest::newRow("only non-digits")
        << caretAt(QString(), 0) << caretAt(QStringLiteral("abc"), 3) << QString() << 0;
    // No digits precede the caret, so it stays at 0 instead of jumping past the inserted space.
    QTest::newRow("caret at the start stays there")
        << caretAt(QStringLiteral("0912"), 0) << caretAt(QStringLiteral("09123"), 0)
        << QStringLiteral("0912 3") << 0;
    QTest::newRow("selection collapses at its end")
        << caretAt(QString(), 0) << TextEditValue{QStringLiteral("0912345"), 1, 5}
        << QStringLiteral("0912 345") << 6;
    QTest::newRow("no caret: end of the digits")
        << caretAt(QString(), 0) << caretAt(QStringLiteral("09123"), -1) << QStringLiteral("0912 3")
        << 6;
    QTest::newRow("no caret with too many digits: end of the kept digits")
        << caretAt(QString(), 0) << caretAt(QStringLiteral("091234567890"), -1) << full << 13;
    QTest::newRow("caret past the text is clamped")
        << caretAt(QString(), 0) << caretAt(QStringLiteral("09123"), 99) << QStringLiteral("0912 3")
        << 6;
}

void TstMobileInputFormatter::formatEditUpdate() {
    QFETCH(TextEditValue, oldValue);
    QFETCH(TextEditValue, newValue);
    QFETCH(QString, text);
    QFETCH(int, caret);

    const TextEditValue result = MobileInputFormatter::formatEditUpdate(oldValue, newValue);
    QCOMPARE(result.text, text);
    QCOMPARE(result.selectionStart, caret);
    QCOMPARE(result.selectionEnd, caret);
}

QTEST_GUILESS_MAIN(TstMobileInputFormatter)
#include "tst_mobile_input_formatter.moc"
