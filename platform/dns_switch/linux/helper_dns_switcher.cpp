#include "platform/dns_switch/linux/helper_dns_switcher.h"

#include "platform/dns_switch/linux/dns_helper_exit.h"
#include "platform/process/process_runner.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHelperSwitch, "pelmora.dns.helper")

namespace pelmora {

HelperDnsSwitcher::HelperDnsSwitcher(ProcessRunner& runner, Config config)
    : m_runner(runner)
    , m_config(std::move(config)) {}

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
        co_return DnsHelperExit::notRun;
    }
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
    QStringList arguments{QStringLiteral("point-at"), address};
    if (addIPv6)
        arguments << QStringLiteral("--ipv6");
    const std::optional<int> status = co_await runHelper(std::move(arguments));
    if (!status)
        co_return DnsSwitchOutcome::permissionTimedOut;
    co_return DnsHelperExit::switchOutcomeOf(*status);
}

QCoro::Task<DnsRestoreOutcome> HelperDnsSwitcher::restore() {
    m_lastError.reset();
    // Nothing saved: nothing to ask polkit for.
    if (!m_config.hasSaved())
        co_return DnsRestoreOutcome::nothingSaved;
    // A local: temporaries inside a co_await expression trip GCC 12.
    QStringList arguments{QStringLiteral("restore")};
    const std::optional<int> status = co_await runHelper(std::move(arguments));
    if (!status)
        co_return DnsRestoreOutcome::failed;
    co_return DnsHelperExit::restoreOutcomeOf(*status);
}

QCoro::Task<void> HelperDnsSwitcher::restoreIfDirty() {
    if (m_config.hasSaved())
        co_await restore();
}

} // namespace pelmora
