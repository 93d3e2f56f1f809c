#pragma once

#include "platform/dns_switch/dns_switcher.h"
#include "platform/port_holder/port_holder.h"

#include <QStringList>

namespace pelmora::test {

/// A DNS switcher that changes nothing and records what it was asked, with
/// a scripted outcome for pointAt.
class RecordingSwitcher final : public DnsSwitcher {
public:
    QCoro::Task<DnsSwitchOutcome> pointAt(QString address, bool addIPv6) override {
        calls << QStringLiteral("pointAt %1%2")
                     .arg(address, addIPv6 ? QStringLiteral(" +::1") : QString());
        dirty = outcome == DnsSwitchOutcome::ok;
        error = outcome == DnsSwitchOutcome::ok ? std::nullopt
                                                : std::optional(QStringLiteral("scripted failure"));
        co_return outcome;
    }
    QCoro::Task<DnsRestoreOutcome> restore() override {
        calls << QStringLiteral("restore%1").arg(dirty ? QString() : QStringLiteral(" (clean)"));
        if (dirty && restoreOutcome) {
            error = QStringLiteral("scripted restore failure");
            co_return *restoreOutcome; // still saved
        }
        const bool wasDirty = dirty;
        dirty = false;
        co_return wasDirty ? DnsRestoreOutcome::restored : DnsRestoreOutcome::nothingSaved;
    }
    QCoro::Task<void> restoreIfDirty() override {
        calls << QStringLiteral("restoreIfDirty");
        if (dirty)
            co_await restore();
    }
    std::optional<QString> lastError() const override { return error; }

    DnsSwitchOutcome outcome = DnsSwitchOutcome::ok;
    /// When set, restoring a saved configuration ends so and keeps it saved.
    std::optional<DnsRestoreOutcome> restoreOutcome;
    bool dirty = false;
    std::optional<QString> error;
    QStringList calls;
};

/// A port-holder lookup with a scripted answer.
class ScriptedPortHolder final : public PortHolderLookup {
public:
    QCoro::Task<std::optional<PortHolder>> forPort() override {
        ++lookups;
        co_return holder;
    }
    std::optional<PortHolder> holder;
    int lookups = 0;
};

} // namespace pelmora::test
