// The redirect rule as a table: where each combination of gate answer,
// session and onboarding flags sends a user standing at a given place.
#include "features/navigation/destination.h"

#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;

namespace {
// Builds each table cell from a UTF-8 literal, so an empty `s("")` can stand for "no gate answer
// yet" in the gate column and for "no redirect" in the goesTo column.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

class TstDestination : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows are ordered by the rule's precedence: first no gate answer, then the gate's own
    // verdicts (blocked, then maintenance, then force_update), then onboarding and session. Each
    // row names the single deciding factor.
    void resolve_data() {
        QTest::addColumn<QString>("gate"); // empty: no answer yet; else the status reply
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("upgradeNotice");
        QTest::addColumn<bool>("intro");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("goesTo"); // empty: stays
        // An empty reply object is a gate answer with no flag set, so the rows that use it test
        // only the session and the onboarding flags.
        const QString open = s("{}");
        QTest::newRow("no answer, at home")
            << s("") << true << false << false << s("/home") << s("/");
        QTest::newRow("no answer, deep link")
            << s("") << false << false << false << s("/account/tickets/7") << s("/");
        // With no answer every place except the splash goes to "/". Standing on "/" already yields
        // no destination, which the test reads as an empty string.
        QTest::newRow("no answer, already on the splash")
            << s("") << false << false << false << s("/") << s("");
        QTest::newRow("blocked beats maintenance")
            << s(R"({"blocked":true,"maintenance":true})") << true << false << false << s("/home")
            << s("/blocked");
        QTest::newRow("maintenance beats an update")
            << s(R"({"maintenance":true,"force_update":true})") << false << true << true
            << s("/sign-in") << s("/maintenance");
        QTest::newRow("update") << s(R"({"force_update":true})") << true << false << false
                                << s("/account/settings") << s("/update");
        QTest::newRow("already on the maintenance screen")
            << s(R"({"maintenance":true})") << true << false << false << s("/maintenance") << s("");
        // With both flags pending the upgrade notice comes first. The next two rows clear one flag
        // at a time: upgradeNotice true gives "/welcome", intro alone gives "/intro", neither
        // gives "/sign-in".
        QTest::newRow("signed out, both flags")
            << open << false << true << true << s("/") << s("/welcome");
        QTest::newRow("signed out, notice seen")
            << open << false << false << true << s("/welcome") << s("/intro");
        QTest::newRow("signed out, onboarded")
            << open << false << false << false << s("/intro") << s("/sign-in");
        QTest::newRow("signed out deep in the shell")
            << open << false << false << false << s("/account/settings") << s("/sign-in");
        QTest::newRow("signed in at sign-in")
            << open << true << false << false << s("/sign-in") << s("/home");
        QTest::newRow("signed in at intro")
            << open << true << false << true << s("/intro") << s("/home");
        // For a signed-in user the maintenance screen is left for "/home" once the gate reply no
        // longer carries maintenance, just as sign-in and intro are left.
        QTest::newRow("signed in, maintenance over")
            << open << true << false << false << s("/maintenance") << s("/home");
        QTest::newRow("signed in deep, nothing to report")
            << open << true << false << false << s("/account/settings") << s("");
        // Pending onboarding flags do not move a signed-in user who is already in the shell. In
        // these rows the flags only steer signed-out users.
        QTest::newRow("signed in, flags pending, in the shell")
            << open << true << true << true << s("/services") << s("");
    }
    // Runs one row: it turns the gate text into an optional AppStatus, resolves, and compares the
    // result with the expected path.
    void resolve() {
        QFETCH(QString, gate);
        QFETCH(bool, signedIn);
        QFETCH(bool, upgradeNotice);
        QFETCH(bool, intro);
        QFETCH(QString, location);
        QFETCH(QString, goesTo);
        std::optional<AppStatus> status;
        // An empty gate cell leaves status as nullopt, meaning the gate has not answered. This is
        // a different case from "{}", which is an answer with no flags.
        if (!gate.isEmpty())
            status = AppStatus::fromJson(QJsonDocument::fromJson(gate.toUtf8()).object());
        // The argument order is location, intro, upgradeNotice, session, status. That differs from
        // the column order, where upgradeNotice comes before intro.
        const std::optional<QString> to = resolveDestination(
            location, intro, upgradeNotice,
            signedIn ? SessionStatus::signedIn : SessionStatus::signedOut, status);
        // A nullopt result (stay put) becomes an empty QString, so it matches the rows whose
        // goesTo is empty.
        QCOMPARE(to.value_or(QString()), goesTo);
    }
};

// Runs the test object under a QCoreApplication, without a GUI, and generates main().
QTEST_GUILESS_MAIN(TstDestination)
#include "tst_destination.moc"
