// The community invite's schedule, as a script of what happens and what the
// card shows after each step: connections counted only on a change into
// connected, the first invitation at the third connection, the pauses after
// each dismissal, nothing after the third dismissal or after joining, and
// the same answer after a restart.
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "features/social/community_invite.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace pelmora;

namespace {

/// The card after a step: "-" none, "o" outages, "r" releases, "s" services.
QString shown(const CommunityInvite& invite) {
    if (!invite.state())
        return QStringLiteral("-");
    switch (*invite.state()) {
    case InvitePitch::outages:
        return QStringLiteral("o");
    case InvitePitch::releases:
        return QStringLiteral("r");
    case InvitePitch::services:
        return QStringLiteral("s");
    }
    return QStringLiteral("?");
}

} // namespace

class TstCommunityInvite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A script is a list of steps "[N]<event><card>": N times the event (1
    // when absent), then the card expected after the last of them. Events:
    // u the engine reports connected, n it reports something else, d the
    // close button, j a chip, R a restart (a new invite over the same
    // preferences).
    void schedule_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("shown at the third connection") << QStringLiteral("u- n- u- n- uo");
        QTest::newRow("connected after connected counts none")
            << QStringLiteral("u- u- u- n- u- n- uo");
        QTest::newRow("a first report of connected counts") << QStringLiteral("u- Ru- Ruo uo");
        QTest::newRow("back after each dismissal, then never")
            << QStringLiteral("2un- uno d- 11un- ur 5unr d- 29un- us d- 100un-");
        QTest::newRow("the count waits at the threshold")
            << QStringLiteral("2un- uo 10uno d- 11un- ur");
        QTest::newRow("joined: never again") << QStringLiteral("2un- uo j- 40un- R-");
        QTest::newRow("a restart shows what is due")
            << QStringLiteral("2un- uo Ro d- R- 11un- ur Rr");
    }
    void schedule() {
        QFETCH(QString, script);
        QTemporaryDir dir;
        std::unique_ptr<PreferencesFile> preferences =
            PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
        auto invite = std::make_unique<CommunityInvite>(*preferences);
        QCOMPARE(shown(*invite), QStringLiteral("-"));

        static const QRegularExpression step(QStringLiteral("^(\\d*)([undjR]+)([-ors])$"));
        for (const QString& token : script.split(u' ')) {
            const QRegularExpressionMatch m = step.match(token);
            QVERIFY2(m.hasMatch(), qPrintable(token));
            const int times = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
            for (int i = 0; i < times; ++i) {
                for (const QChar event : m.captured(2)) {
                    if (event == u'u')
                        invite->connectionChanged(true);
                    else if (event == u'n')
                        invite->connectionChanged(false);
                    else if (event == u'd')
                        invite->dismiss();
                    else if (event == u'j')
                        invite->joined();
                    else if (event == u'R')
                        invite = std::make_unique<CommunityInvite>(*preferences);
                }
            }
            QVERIFY2(shown(*invite) == m.captured(3),
                     qPrintable(
                         QStringLiteral("after %1 the card shows %2").arg(token, shown(*invite))));
        }
    }

    void storedCounters() {
        QTemporaryDir dir;
        std::unique_ptr<PreferencesFile> preferences =
            PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
        CommunityInvite invite(*preferences);
        for (int i = 0; i < 5; ++i) {
            invite.connectionChanged(true);
            invite.connectionChanged(false);
        }
        // The count stopped at the threshold.
        QCOMPARE(preferences->readInt(PrefKeys::successfulConnects), 3);
        invite.dismiss();
        QCOMPARE(preferences->readInt(PrefKeys::socialInviteDismissals), 1);
        QCOMPARE(preferences->readInt(PrefKeys::socialInviteNextAt), 15);
        invite.joined();
        QCOMPARE(preferences->readBool(PrefKeys::socialInviteJoined), true);
    }
};

QTEST_GUILESS_MAIN(TstCommunityInvite)
#include "tst_community_invite.moc"
