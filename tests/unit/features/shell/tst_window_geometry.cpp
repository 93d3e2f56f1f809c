/*
 * Tests the window's sizing rules and the reading of the size it remembers. WindowGeometry::fit
 * chooses a size from an optional remembered size and an optional work area, and minimumFor
 * derives the smallest allowed size from that result. readRemembered is checked against
 * preferences files written by hand, and remember followed by flush is checked to survive
 * reopening the file. startsHidden decides from the command line and a preference whether the
 * window starts hidden.
 */
#include "core/storage/preferences_file.h"
#include "features/shell/start_hidden.h"
#include "features/shell/window_geometry.h"
#include "tests/support/async_test.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using test::await;

namespace {

using OptionalSize = std::optional<QSizeF>;

/// A QVariant column holding a size, or none when invalid.
OptionalSize optionalSize(const QVariant& value) {
    // An invalid variant stands for "nothing", so a data row can leave either input out.
    return value.isValid() ? OptionalSize(value.toSizeF()) : std::nullopt;
}

// Wrapped in a QVariant so a column can hold either a size or the invalid "none".
QVariant size(double width, double height) {
    return QVariant(QSizeF(width, height));
}

} // namespace

class TstWindowGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fitsAndLimits_data() {
        QTest::addColumn<QVariant>("remembered");
        QTest::addColumn<QVariant>("workArea");
        QTest::addColumn<QSizeF>("fitted");
        QTest::addColumn<QSizeF>("minimum");
        const QVariant none;
        // 24 is taken from each dimension of the work area: 1366 − 24 = 1342 and 728 − 24 = 704.
        QTest::newRow("larger than the screen")
            << size(2000, 1400) << size(1366, 728) << QSizeF(1342, 704) << QSizeF(380, 620);
        // With a work area, a size below the 380 × 620 minimum is raised to it.
        QTest::newRow("below the minimum")
            << size(300, 500) << size(1366, 728) << QSizeF(380, 620) << QSizeF(380, 620);
        // The default 420 × 760 is cut to 600 − 24 = 576 high, and the minimum height follows it
        // down to 576.
        QTest::newRow("default on a small screen")
            << none << size(800, 600) << QSizeF(420, 576) << QSizeF(380, 576);
        // 1040 − 24 = 1016 is taller than 760, so the default is left as it is.
        QTest::newRow("default on a large screen")
            << none << size(1920, 1040) << QSizeF(420, 760) << QSizeF(380, 620);
        QTest::newRow("fractional size kept")
            << size(500.5, 700.25) << size(1920, 1040) << QSizeF(500.5, 700.25) << QSizeF(380, 620);
        // Without a work area nothing is fitted, and the minimum falls to the smaller stored size.
        QTest::newRow("no work area: unfitted")
            << size(300, 500) << none << QSizeF(300, 500) << QSizeF(300, 500);
        QTest::newRow("no work area, nothing remembered")
            << none << none << QSizeF(420, 760) << QSizeF(380, 620);
        // Both 10 − 24 and 20 − 24 are negative, yet the result stays at 1 × 1 rather than going
        // to zero or below.
        QTest::newRow("work area smaller than the margin")
            << size(500, 700) << size(10, 20) << QSizeF(1, 1) << QSizeF(1, 1);
    }
    void fitsAndLimits() {
        QFETCH(QVariant, remembered);
        QFETCH(QVariant, workArea);
        QFETCH(QSizeF, fitted);
        QFETCH(QSizeF, minimum);
        const QSizeF size = WindowGeometry::fit(optionalSize(remembered), optionalSize(workArea));
        QCOMPARE(size, fitted);
        // The minimum is derived from the fitted size, not from the remembered one.
        QCOMPARE(WindowGeometry::minimumFor(size), minimum);
    }

    void readsOnlyAUsableSize_data() {
        // The stored values as they sit in the file; empty means missing. The
        // store itself refuses NaN and infinities, so they never reach it.
        QTest::addColumn<QByteArray>("width");
        QTest::addColumn<QByteArray>("height");
        QTest::addColumn<QVariant>("remembered");
        const QVariant none;
        QTest::newRow("both usable")
            << QByteArray("512.5") << QByteArray("700") << size(512.5, 700);
        QTest::newRow("nothing stored") << QByteArray() << QByteArray() << none;
        // Zero is refused like a negative size, while any positive value is accepted, however
        // small.
        QTest::newRow("width 0") << QByteArray("0") << QByteArray("700") << none;
        QTest::newRow("height missing") << QByteArray("500") << QByteArray() << none;
        QTest::newRow("width missing") << QByteArray() << QByteArray("700") << none;
        QTest::newRow("just above 0") << QByteArray("0.5") << QByteArray("1e-3") << size(0.5, 1e-3);
        QTest::newRow("negative") << QByteArray("-420") << QByteArray("760") << none;
    }
    void readsOnlyAUsableSize() {
        QFETCH(QByteArray, width);
        QFETCH(QByteArray, height);
        QFETCH(QVariant, remembered);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        // Each value is written as {"double": …} inside "values" with format 1, and a missing one
        // is left out altogether.
        QByteArrayList values;
        if (!width.isEmpty())
            values += R"("window_width": {"double": )" + width + '}';
        if (!height.isEmpty())
            values += R"("window_height": {"double": )" + height + '}';
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": 1, "values": {)" + values.join(", ") + "}}");
        file.close();
        auto prefs = PreferencesFile::open(path);

        const OptionalSize read = WindowGeometry::readRemembered(*prefs);
        QCOMPARE(read, optionalSize(remembered));
        if (!read) // an unusable size falls back to the default
            QCOMPARE(WindowGeometry::fit(read, std::nullopt), WindowGeometry::defaultSize);
    }

    void rememberedSizeSurvivesARestart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        {
            auto prefs = PreferencesFile::open(path);
            WindowGeometry::remember(*prefs, QSizeF(611.5, 802));
            await(prefs->flush());
        }
        auto reopened = PreferencesFile::open(path);
        QCOMPARE(WindowGeometry::readRemembered(*reopened), OptionalSize(QSizeF(611.5, 802)));
    }

    void startsHiddenOnTheExactArgumentOrThePreference_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("preference");
        QTest::addColumn<bool>("hidden");
        const QString program = QStringLiteral("pelmora-dns");
        // Builds an argument list with the program name first, as a real command line has it.
        const auto args = [&](std::initializer_list<const char*> rest) {
            QStringList list{program};
            for (const char* arg : rest)
                list += QString::fromLatin1(arg);
            return list;
        };
        QTest::newRow("argument, preference off") << args({"--minimised"}) << false << true;
        QTest::newRow("no argument, preference on") << args({}) << true << true;
        QTest::newRow("neither") << args({}) << false << false;
        QTest::newRow("argument among others")
            << args({"--verbose", "--minimised", "x"}) << false << true;
        // Only the exact text "--minimised" counts; extra dashes, a suffix, one dash, other letter
        // case or "=value" do not.
        QTest::newRow("three dashes") << args({"---minimised"}) << false << false;
        QTest::newRow("with a suffix") << args({"--minimised2"}) << false << false;
        QTest::newRow("one dash") << args({"-minimised"}) << false << false;
        QTest::newRow("other letter case") << args({"--MINIMISED"}) << false << false;
        QTest::newRow("with a value") << args({"--minimised=1"}) << false << false;
        QTest::newRow("program named like the argument")
            << QStringList{QStringLiteral("--minimised")} << false << false;
        // An empty list, not even a program name, gives false without failing.
        QTest::newRow("no arguments at all") << QStringList() << false << false;
    }
    void startsHiddenOnTheExactArgumentOrThePreference() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, preference);
        QFETCH(bool, hidden);
        QCOMPARE(startsHidden(arguments, preference), hidden);
    }
};

QTEST_GUILESS_MAIN(TstWindowGeometry)
#include "tst_window_geometry.moc"
