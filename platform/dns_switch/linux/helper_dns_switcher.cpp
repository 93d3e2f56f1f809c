/*
 * Changes the resolver file by running the privileged helper through pkexec and turns the helper's
 * exit status into switcher outcomes. runHelper runs pkexec with the consent limit as its timeout,
 * records lastError, and gives none on timeout. pointAt reads the network's servers before the
 * helper runs and keeps the target and the servers only on ok. follow reruns pointAt when the file
 * no longer names the target and something is saved. Whether anything is saved comes only from
 * Config::hasSaved.
 */
#include "platform/dns_switch/linux/helper_dns_switcher.h"

#include "platform/dns_switch/linux/dns_helper_exit.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/process/process_runner.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHelperSwitch, "pelmora.dns.helper")

namespace pelmora {
HelperDnsSwitcher::HelperDnsSwitcher(ProcessRunner& runner, Config config)
    : m_runner(runner)
    , m_config(std::move(config)) {}

// arguments is taken by value, so the prepended helper path never reaches the caller's list.
QCoro::Task<std::optional<int>> HelperDnsSwitcher::runHelper(QStringList arguments) {
    arguments.prepend(m_config.helper);
    const QString pkexec = m_config.pkexec;
    const ProcessResult result = co_await m_runner.run(pkexec, arguments, m_config.consentLimit);
    if (result.timedOut) {
        m_lastError = QStringLiteral("the authorisation was not given within %1 s")
                          .arg(m_config.consentLimit.count() / 1000);
        co_return std::nullopt;
    }
    if (!result.started) {
        m_lastError = QStringLiteral("pkexec could not be run: ") + result.error;
        // notRun falls to the default branch of both outcome tables, so it becomes failed.
        co_return DnsHelperExit::notRun;
    }
    // ok and nothingSaved are expected results and leave lastError as the caller reset it.
    if (result.exitCode != DnsHelperExit::ok && result.exitCode != DnsHelperExit::nothingSaved) {
        const QString said = result.standardError.trimmed();
        m_lastError = QStringLiteral("the DNS helper ended with status %1%2")
                          .arg(result.exitCode)
                          .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        qCWarning(lcHelperSwitch, "%s", qUtf8Printable(*m_lastError));
    }
    co_return result.exitCode;
}

QCoro::Task<DnsSwitchOutcome> HelperDnsSwitcher::pointAt(QString address, bool addIPv6) {
    m_lastError.reset();
    // The network's own servers, as the file names them before the helper
    // changes it.
    const QStringList servers =
        LinuxDnsSwitcher::serversIn(LinuxDnsSwitcher::readResolverFile(m_config.resolverPath));
    QStringList arguments{QStringLiteral("point-at"), address};
    if (addIPv6)
        arguments << QStringLiteral("--ipv6");
    const std::optional<int> status = co_await runHelper(std::move(arguments));
    if (!status)
        co_return DnsSwitchOutcome::permissionTimedOut;
    const DnsSwitchOutcome outcome = DnsHelperExit::switchOutcomeOf(*status);
    if (outcome == DnsSwitchOutcome::ok) {
        // Only ok records the target and the servers; any other outcome keeps the earlier ones.
        m_target = {address, addIPv6};
        m_networkServers = servers;
    }
    co_return outcome;
}

QCoro::Task<DnsFollowOutcome> HelperDnsSwitcher::follow() {
    if (!m_target)
        co_return DnsFollowOutcome::unchanged;
    // A copy, because pointAt below assigns m_target again.
    const auto [address, addIPv6] = *m_target;
    // The file first: on most heartbeats it still names the forwarder, and
    // the helper's saved state need not be read.
    if (LinuxDnsSwitcher::namesServer(LinuxDnsSwitcher::readResolverFile(m_config.resolverPath),
                                      address) ||
        !m_config.hasSaved())
        co_return DnsFollowOutcome::unchanged;
    qCInfo(lcHelperSwitch, "the resolver file was written again by another program; "
                           "pointing it back");
    // Through followOutcomeOf, ok becomes extended and noAdapters becomes failed.
    const DnsSwitchOutcome outcome = co_await pointAt(address, addIPv6);
    co_return followOutcomeOf(outcome);
}

QCoro::Task<DnsRestoreOutcome> HelperDnsSwitcher::restore() {
    m_lastError.reset();
    // Nothing saved: nothing to ask polkit for.
    if (!m_config.hasSaved())
        co_return DnsRestoreOutcome::nothingSaved;
    // A local: temporaries inside a co_await expression trip GCC 12.
    QStringList arguments{QStringLiteral("restore")};
    const std::optional<int> status = co_await runHelper(std::move(arguments));
    // Restore has no timed-out outcome: a consent run past the limit is reported as failed.
    if (!status)
        co_return DnsRestoreOutcome::failed;
    const DnsRestoreOutcome outcome = DnsHelperExit::restoreOutcomeOf(*status);
    // The helper reporting nothingSaved also ends the switch here. After declined or failed the
    // target stays, so follow keeps watching.
    if (outcome == DnsRestoreOutcome::restored || outcome == DnsRestoreOutcome::nothingSaved) {
        m_target.reset();
        m_networkServers.clear();
    }
    co_return outcome;
}

QCoro::Task<void> HelperDnsSwitcher::restoreIfDirty() {
    // The restore outcome is discarded; restore checks hasSaved again itself.
    if (m_config.hasSaved())
        co_await restore();
}

} // namespace pelmora
