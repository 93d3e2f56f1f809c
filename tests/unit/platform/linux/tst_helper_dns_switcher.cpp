// The switcher a normal user's program uses on Linux, over a real child
// process standing in for pkexec: a script that records the command line it
// was given and ends with the status the test chose (or sleeps past the
// consent limit). The helper's statuses and pkexec's own map to the
// switcher's outcomes; nothing runs (and so nothing asks for authorisation)
// when the helper holds nothing saved.
#include "platform/dns_switch/linux/helper_dns_switcher.h"
#include "platform/process/qprocess_runner.h"
#include "tests/support/async_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;

namespace {

const QString kHelper = QStringLiteral("/usr/libexec/pelmora-dns/pelmora-dns-helper");

} // namespace

class TstHelperDnsSwitcher : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcessRunner m_runner;
    bool m_saved = true;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    /// A pkexec that records its arguments and exits with `status` (after
    /// writing `said` to stderr), or sleeps for 30 s when `status` is -1.
    HelperDnsSwitcher switcher(int status, const QString& said = {}) {
        QFile script(path(QStringLiteral("pkexec")));
        script.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QString body =
            status < 0 ? QStringLiteral("sleep 30\n")
                       : QStringLiteral("printf '%s' \"%2\" >&2\nexit %1\n").arg(status).arg(said);
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2")
                         .arg(path(QStringLiteral("args")), body)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(path(QStringLiteral("args")));
        HelperDnsSwitcher::Config config;
        config.pkexec = script.fileName();
        config.helper = kHelper;
        config.hasSaved = [this] { return m_saved; };
        config.consentLimit = std::chrono::milliseconds(300);
        return HelperDnsSwitcher(m_runner, config);
    }
    /// The command line the stand-in pkexec was given; empty when it never ran.
    QStringList ran() const {
        QFile args(path(QStringLiteral("args")));
        if (!args.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void init() { m_saved = true; }

    void pointAtRunsTheHelperThroughPkexec_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("outcome");
        QTest::newRow("switched") << 0 << int(DnsSwitchOutcome::ok);
        QTest::newRow("resolver file unreadable") << 11 << int(DnsSwitchOutcome::noAdapters);
        QTest::newRow("refused by the system") << 12 << int(DnsSwitchOutcome::notElevated);
        QTest::newRow("authorisation declined") << 126 << int(DnsSwitchOutcome::notElevated);
        QTest::newRow("helper failed") << 13 << int(DnsSwitchOutcome::failed);
        QTest::newRow("helper missing") << 127 << int(DnsSwitchOutcome::failed);
        QTest::newRow("not answered in time") << -1 << int(DnsSwitchOutcome::permissionTimedOut);
    }
    void pointAtRunsTheHelperThroughPkexec() {
        QFETCH(int, status);
        QFETCH(int, outcome);
        HelperDnsSwitcher s = switcher(status, QStringLiteral("the file is locked"));
        QCOMPARE(int(test::await(s.pointAt(QStringLiteral("127.0.0.1"), true))), outcome);
        QCOMPARE(ran(), (QStringList{kHelper, QStringLiteral("point-at"),
                                     QStringLiteral("127.0.0.1"), QStringLiteral("--ipv6")}));
        QCOMPARE(s.lastError().has_value(), status != 0);
        if (status == 13)
            QVERIFY(s.lastError()->endsWith(QStringLiteral("the file is locked")));
    }

    void restore_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("outcome");
        QTest::newRow("put back") << 0 << int(DnsRestoreOutcome::restored);
        QTest::newRow("nothing saved after all") << 10 << int(DnsRestoreOutcome::nothingSaved);
        QTest::newRow("authorisation declined") << 126 << int(DnsRestoreOutcome::declined);
        QTest::newRow("helper failed") << 13 << int(DnsRestoreOutcome::failed);
        QTest::newRow("not answered in time") << -1 << int(DnsRestoreOutcome::failed);
    }
    void restore() {
        QFETCH(int, status);
        QFETCH(int, outcome);
        HelperDnsSwitcher s = switcher(status);
        QCOMPARE(int(test::await(s.restore())), outcome);
        QCOMPARE(ran(), (QStringList{kHelper, QStringLiteral("restore")}));
    }

    void nothingSavedRunsNothing() {
        m_saved = false;
        HelperDnsSwitcher s = switcher(0);
        QCOMPARE(test::await(s.restore()), DnsRestoreOutcome::nothingSaved);
        test::await(s.restoreIfDirty());
        QVERIFY(ran().isEmpty());
        m_saved = true;
        test::await(s.restoreIfDirty());
        QCOMPARE(ran(), (QStringList{kHelper, QStringLiteral("restore")}));
    }
};

QTEST_GUILESS_MAIN(TstHelperDnsSwitcher)
#include "tst_helper_dns_switcher.moc"
