// Where the root puts the user, as the real screenshot tool draws it: the
// splash before the gate answers, each gate screen, sign-in when signed
// out, and the shell with its floating bar (placed and highlighted as the
// right-to-left layout asks) when signed in.
#include "tests/support/screens/screen_shot.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora::test;

namespace {
// Builds a QString from a UTF-8 literal so that the data rows below stay short enough to read.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

// Each slot runs the external screenshot tool named by PELMORA_SCREENSHOT and reads back its
// picture and its report of named items. The pictures are written into m_dir.
class ShellScreenTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Every run is forced into the light theme. The static counter is shared by all rows and
    // slots, so the files are named shell-1.png, shell-2.png and so on, and no run overwrites an
    // earlier picture.
    Shot take(const QStringList& arguments) {
        static int n = 0;
        return takeShot(arguments + QStringList{s("--theme"), s("light")},
                        m_dir.filePath(QStringLiteral("shell-%1.png").arg(++n)));
    }
    // An item counts as shown only when the tool reported it, marked it visible and gave it an
    // opacity above zero. A name the tool did not report counts as not shown, so a hidden-item
    // check also passes for a missing name.
    static bool shown(const Shot& shot, const char* objectName) {
        const QJsonObject item = itemOf(shot, objectName);
        return !item.isEmpty() && item[s("visible")].toBool() && item[s("opacity")].toDouble() > 0;
    }

private Q_SLOTS:
    // Stops the whole run before any row if the variable does not name an executable, or if the
    // temporary directory could not be made.
    void initTestCase() {
        QVERIFY2(QFileInfo(qEnvironmentVariable("PELMORA_SCREENSHOT")).isExecutable(),
                 "PELMORA_SCREENSHOT must name the pelmora-screenshot tool");
        QVERIFY(m_dir.isValid());
    }

    // Each row holds the tool's arguments, one item that must be shown and one that must not be.
    // The signed-out row passes no gate or sign-in flags, so it checks the tool's default state.
    void destinations_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("shownItem");
        QTest::addColumn<QString>("hiddenItem"); // empty: none to check
        QTest::newRow("no answer yet")
            << QStringList{s("--gate"), s("waiting")} << s("splash") << s("signInScreen");
        QTest::newRow("signed out") << QStringList{} << s("signInScreen") << s("appShell");
        QTest::newRow("maintenance, signed in")
            << QStringList{s("--gate"), s("maintenance"), s("--sign-in"), s("signed-in")}
            << s("maintenance.checkAgain") << s("appShell");
        QTest::newRow("blocked") << QStringList{s("--gate"), s("blocked")} << s("blockedScreen")
                                 << s("");
        QTest::newRow("update with a download")
            << QStringList{s("--gate"), s("update")} << s("update.download") << s("");
        // Unlike the row above, this gate shows the force-update screen but must not show the
        // download action.
        QTest::newRow("update from a store") << QStringList{s("--gate"), s("update-store")}
                                             << s("forceUpdateScreen") << s("update.download");
        QTest::newRow("signed in")
            << QStringList{s("--sign-in"), s("signed-in")} << s("appShell") << s("signInScreen");
    }
    // The failure message is the item's name, so a failing row says which item was wrong.
    void destinations() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, shownItem);
        QFETCH(QString, hiddenItem);
        const Shot shot = take(arguments);
        QVERIFY(!shot.image.isNull());
        QVERIFY2(shown(shot, qPrintable(shownItem)), qPrintable(shownItem));
        if (!hiddenItem.isEmpty())
            QVERIFY2(!shown(shot, qPrintable(hiddenItem)), qPrintable(hiddenItem));
    }

    // slotFromLeft counts the bar's four slots from the left edge, while tabs are numbered from
    // the right. So home (tab 0) is slot 3 and account is slot 0. A route nested under services
    // must still mark the services tab in slot 2.
    void theBarFloatsAndMarksTheTab_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("slotFromLeft"); // tab 0 sits at the right
        QTest::newRow("home") << s("/home") << 3;
        QTest::newRow("account") << s("/account") << 0;
        QTest::newRow("a screen under services") << s("/services/filters") << 2;
    }
    void theBarFloatsAndMarksTheTab() {
        QFETCH(QString, route);
        QFETCH(int, slotFromLeft);
        const Shot shot = take({s("--sign-in"), s("signed-in"), s("--route"), route});
        const QRect bar = rectOf(shot, "appShell.navBar");
        // For a 420 × 760 picture, the bar has 16 px margins each side (388 wide) and is 62 tall
        // with its bottom 12 px above the picture's edge, so its top is 760 − 12 − 62 = 686.
        QCOMPARE(bar, QRect(16, 760 - 12 - 62, 420 - 32, 62));
        const QRect highlight = rectOf(shot, "navBar.highlight");
        // Integer division gives 388 / 4 = 97. For home the highlight's left is 16 + 3 × 97 + 4 =
        // 311. It is inset 4 px, so its height is 62 − 8 = 54.
        const int slot = bar.width() / 4;
        QCOMPARE(highlight.left(), bar.left() + slotFromLeft * slot + 4);
        QCOMPARE(highlight.height(), 62 - 8);
    }
};

// No GUI application object is needed, because the pictures come from the external tool and are
// only read here.
QTEST_GUILESS_MAIN(ShellScreenTest)
#include "tst_shell_screen.moc"
