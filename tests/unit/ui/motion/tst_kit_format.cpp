// KitFormat: the numbers QML shows read exactly as core/util writes them.
#include "core/util/money.h"
#include "ui/kit/motion/kit_format.h"

#include <QTest>

using namespace pelmora;

class TstKitFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rials become tomans with halves rounded away from zero: 125005 gives 12500.5, which becomes
    // 12501, and -15 gives -1.5, which becomes -2. A fractional rial is rounded first: 14.6
    // becomes 15, then 1.5, then 2. Anything that is not a number gives 0.
    void tomans_data() {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<double>("tomans");
        QTest::newRow("money, half rounds up") << QVariant::fromValue(Money(125005)) << 12501.0;
        QTest::newRow("money, below half") << QVariant::fromValue(Money(125004)) << 12500.0;
        QTest::newRow("money, negative half") << QVariant::fromValue(Money(-15)) << -2.0;
        QTest::newRow("rials as a number") << QVariant(125005.0) << 12501.0;
        // 9'000'000'000'005 rials is 900'000'000'000.5 tomans and must round up to
        // 900'000'000'001. This checks that a large qint64 is not truncated on the way.
        QTest::newRow("rials as an integer")
            << QVariant(qint64(9'000'000'000'005)) << 900'000'000'001.0;
        QTest::newRow("fraction of a rial") << QVariant(14.6) << 2.0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("many")) << 0.0;
        QTest::newRow("nothing") << QVariant() << 0.0;
    }
    void tomans() {
        QFETCH(QVariant, amount);
        QFETCH(double, tomans);
        QCOMPARE(KitFormat::tomans(amount), tomans);
    }

    void tomanLabelIsMoneysLabel_data() {
        QTest::addColumn<qint64>("tomans");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("thousands") << qint64(12501);
        QTest::newRow("negative") << qint64(-5000);
        QTest::newRow("large") << qint64(123'456'789'012);
    }
    void tomanLabelIsMoneysLabel() {
        QFETCH(qint64, tomans);
        // The label for N tomans must equal Money's own label for N*10 rials, so QML and core
        // write amounts identically.
        QCOMPARE(KitFormat::tomanLabel(double(tomans)), Money(tomans * 10).label());
    }

    void writesDigitsAndGroups() {
        // Groups are separated with U+066C. -1249.5 rounds to -1250 and takes U+2212 as its minus
        // sign. persianDigits then swaps only the ASCII digits for U+06F0–U+06F9 and leaves every
        // other character as it is.
        QCOMPARE(KitFormat::thousands(1250), QStringLiteral("1\u066C250"));
        QCOMPARE(KitFormat::thousands(-1249.5), QStringLiteral("\u22121\u066C250"));
        QCOMPARE(KitFormat::persianDigits(QStringLiteral("1\u066C250 x")),
                 QStringLiteral("\u06F1\u066C\u06F2\u06F5\u06F0 x"));
        QCOMPARE(KitFormat::tomanLabel(12501), QStringLiteral("۱۲٬۵۰۱ تومان"));
    }
};

QTEST_GUILESS_MAIN(TstKitFormat)
#include "tst_kit_format.moc"
