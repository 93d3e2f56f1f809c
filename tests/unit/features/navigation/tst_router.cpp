// The router through whole journeys: the gate's first answer, onboarding,
// signing in and out, the tabs' own stacks, and the gate closing and
// opening the program under a user deep in it.
#include "features/navigation/router.h"

#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;

namespace {
// Shorthand for turning a UTF-8 literal into a QString, used for paths and expected locations.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
// Parses a gate reply written as JSON text into an AppStatus through the same fromJson path used
// in production.
AppStatus status(const char* reply) {
    return AppStatus::fromJson(QJsonDocument::fromJson(QByteArray(reply)).object());
}
// Builds an expected tab stack from string literals, listed from the root to the top.
QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items)
        out << s(item);
    return out;
}
} // namespace

class TstRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A full first launch. Nothing leaves "/" until the gate answers. The onboarding screens then
    // follow one cleared flag at a time, and signing in lands on "/home" rather than on the
    // earlier deep link.
    void fromTheSplashThroughOnboardingToHome() {
        // The constructor flag decides whether "/subscription/wallet" is a known place, as the
        // table of unknownPlacesAreIgnored shows.
        Router router(true);
        QCOMPARE(router.location(), s("/"));
        Router::Inputs in;
        in.introPending = true;
        in.upgradeNoticePending = true;
        router.setInputs(in); // the gate has not answered
        QCOMPARE(router.location(), s("/"));
        // go() while the gate is silent leaves the router on the splash.
        router.go(s("/account/settings")); // a deep link waits for the gate
        QCOMPARE(router.location(), s("/"));

        // A default AppStatus is a gate answer with nothing set, the same as the "{}" reply.
        in.gate = AppStatus();
        router.setInputs(in);
        QCOMPARE(router.location(), s("/welcome"));
        in.upgradeNoticePending = false;
        router.setInputs(in);
        QCOMPARE(router.location(), s("/intro"));
        in.introPending = false;
        router.setInputs(in);
        QCOMPARE(router.location(), s("/sign-in"));
        QVERIFY(!router.inShell());

        in.session = SessionStatus::signedIn;
        router.setInputs(in);
        QCOMPARE(router.location(), s("/home"));
        QVERIFY(router.inShell());
        // Tab 0 is the home tab. In these tests tab 1 is services, tab 2 is subscription and tab 3
        // is account.
        QCOMPARE(router.tab(), 0);
    }

    // Stack behaviour per tab: go() to a deeper place puts that tab's root beneath it, so
    // "/account/tickets" gives the stack "/account", "/account/tickets". push() then adds on top.
    void eachTabKeepsItsOwnStack() {
        Router router(true);
        router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn});
        router.go(s("/account/tickets"));
        router.push(s("/account/tickets/7"));
        QCOMPARE(router.tab(), 3);
        QCOMPARE(router.stackOf(3), list({"/account", "/account/tickets", "/account/tickets/7"}));

        // Switching tabs shows the top of the other tab's stack and keeps both stacks intact.
        // Coming back to tab 3 shows "/account/tickets/7" again.
        router.selectTab(1);
        QCOMPARE(router.location(), s("/services"));
        router.push(s("/services/filters"));
        router.selectTab(3);
        QCOMPARE(router.location(), s("/account/tickets/7"));
        QCOMPARE(router.stackOf(1), list({"/services", "/services/filters"}));

        QVERIFY(router.back());
        QCOMPARE(router.location(), s("/account/tickets"));
        // Reselecting the tab that is already current drops its stack to the root alone, so the
        // following back() has nothing to pop.
        router.selectTab(3); // the current tab's item: back to its root
        QCOMPARE(router.location(), s("/account"));
        QVERIFY(!router.back());

        // A path of another tab opens there, on its root.
        router.push(s("/subscription/checkout?plan=2&period=yearly"));
        QCOMPARE(router.tab(), 2);
        QCOMPARE(router.stackOf(2),
                 list({"/subscription", "/subscription/checkout?plan=2&period=yearly"}));
    }

    // The wallet place exists only when the router is built with the flag. A ticket path needs a
    // numeric id: "12" is accepted and "x" is not.
    void unknownPlacesAreIgnored_data() {
        QTest::addColumn<bool>("withWallet");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("known");
        QTest::newRow("wallet in a direct build") << true << s("/subscription/wallet") << true;
        QTest::newRow("wallet in a store build") << false << s("/subscription/wallet") << false;
        QTest::newRow("a ticket") << true << s("/account/tickets/12") << true;
        QTest::newRow("a ticket without a number") << true << s("/account/tickets/x") << false;
        QTest::newRow("nowhere") << true << s("/account/nowhere") << false;
    }
    void unknownPlacesAreIgnored() {
        QFETCH(bool, withWallet);
        QFETCH(QString, location);
        QFETCH(bool, known);
        Router router(withWallet);
        router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn});
        router.go(location);
        // An unknown place is not entered. The router stays at "/home", where the signed-in
        // setInputs put it.
        QCOMPARE(router.location(), known ? location : s("/home"));
    }

    // After a session loss, each of the four tabs is back to its root alone. Signing in again
    // lands on "/home" rather than on "/subscription/invoices".
    void aLostSessionLeavesNothingBehind() {
        Router router(true);
        Router::Inputs in{.gate = AppStatus(), .session = SessionStatus::signedIn};
        router.setInputs(in);
        router.go(s("/account/profile"));
        router.selectTab(2);
        router.push(s("/subscription/invoices"));

        in.session = SessionStatus::signedOut; // a refused renewal
        router.setInputs(in);
        QCOMPARE(router.location(), s("/sign-in"));
        for (int tab = 0; tab < 4; ++tab)
            QCOMPARE(router.stackOf(tab).size(), 1);

        in.session = SessionStatus::signedIn;
        router.setInputs(in);
        QCOMPARE(router.location(), s("/home"));
    }

    // setInputs with an unchanged answer leaves a deep location alone. Maintenance pulls the user
    // to "/maintenance" and refuses go() elsewhere. Reopening sends the user to "/home", not back
    // to "/account/settings".
    void theGateClosesAndReopens() {
        Router router(true);
        Router::Inputs in{.gate = AppStatus(), .session = SessionStatus::signedIn};
        router.setInputs(in);
        router.go(s("/account/settings"));
        router.setInputs(in); // a re-check with nothing to report
        QCOMPARE(router.location(), s("/account/settings"));

        in.gate = status("{\"maintenance\":true}");
        router.setInputs(in);
        QCOMPARE(router.location(), s("/maintenance"));
        router.go(s("/home")); // nowhere else while it lasts
        QCOMPARE(router.location(), s("/maintenance"));

        in.gate = AppStatus();
        router.setInputs(in);
        QCOMPARE(router.location(), s("/home"));
    }
};

// Runs the router tests without a GUI, under a QCoreApplication.
QTEST_GUILESS_MAIN(TstRouter)
#include "tst_router.moc"
