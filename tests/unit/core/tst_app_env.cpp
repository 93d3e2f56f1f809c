/*
 * Checks how a release-channel setting is parsed, where only exact lowercase names match and
 * anything else falls back to direct. Also checks the fixed facts of the build under test: its
 * channel and permissions, a Windows host, the form of the version string and an HTTPS API base.
 */
#include "core/env/app_env.h"

#include <QtTest>

using namespace pelmora;

class TstAppEnv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Matching is exact and case-sensitive. An unknown name, a capitalised name or an empty string
    // all give direct.
    void channelFromSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<ReleaseChannel>("channel");
        QTest::newRow("direct") << "direct" << ReleaseChannel::direct;
        QTest::newRow("myket") << "myket" << ReleaseChannel::myket;
        QTest::newRow("unknown falls back to direct") << "bazaar" << ReleaseChannel::direct;
        QTest::newRow("case matters") << "Myket" << ReleaseChannel::direct;
        QTest::newRow("empty") << "" << ReleaseChannel::direct;
    }
    void channelFromSetting() {
        QFETCH(QString, setting);
        QFETCH(ReleaseChannel, channel);
        QCOMPARE(releaseChannelFromSetting(setting), channel);
    }

    // These checks are constants of this build, so a build set up for another channel or platform
    // fails here.
    void thisBuildIsDirectWithItsPermissions() {
        QCOMPARE(AppEnv::channel(), ReleaseChannel::direct);
        QCOMPARE(releaseChannelName(AppEnv::channel()), QStringLiteral("direct"));
        QVERIFY(!AppEnv::isMyketBuild());
        QVERIFY(AppEnv::canTakeMoneyOutsideTheStore());
        QVERIFY(AppEnv::canFetchItsOwnUpdate());
        QCOMPARE(AppEnv::hostPlatform(), HostPlatform::windows);
    }

    // The version must look like 1.2.3+45, that is, three numbers separated by dots, a plus sign,
    // then a build number.
    void versionJoinsVersionAndBuild() {
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\+\\d+$"))
                    .match(AppEnv::appVersion())
                    .hasMatch());
    }

    void apiBaseIsHttps() { QCOMPARE(AppEnv::apiBaseUrl().scheme(), QStringLiteral("https")); }
};

QTEST_GUILESS_MAIN(TstAppEnv)
#include "tst_app_env.moc"
