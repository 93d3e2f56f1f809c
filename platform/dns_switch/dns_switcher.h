#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace pelmora {
namespace DnsSwitchOutcomeNs {
Q_NAMESPACE
/// How pointing the system's DNS at the forwarder ended.
enum class DnsSwitchOutcome {
    ok,          ///< switched and verified; the previous configuration is saved
    noAdapters,  ///< no configuration could be read; nothing was changed
    notElevated, ///< the administrator consent was declined
    failed,      ///< anything else; the previous configuration stays saved
                 ///< when a change may have been made, until a restore
};
Q_ENUM_NS(DnsSwitchOutcome)
} // namespace DnsSwitchOutcomeNs
using DnsSwitchOutcomeNs::DnsSwitchOutcome;

namespace DnsRestoreOutcomeNs {
Q_NAMESPACE
/// How putting the saved configuration back ended. After `declined` or
/// `failed` the configuration stays saved and restoreIfDirty tries again at
/// the next start; the one exception is saved data a switcher can never act
/// on (unreadable, and with no safe fallback), which is dropped as `failed`.
enum class DnsRestoreOutcome {
    restored,     ///< put back; the saved configuration is forgotten
    nothingSaved, ///< there was nothing to put back
    declined,     ///< the administrator consent was declined; still saved
    failed,       ///< putting it back failed (see lastError); still saved
};
Q_ENUM_NS(DnsRestoreOutcome)
} // namespace DnsRestoreOutcomeNs
using DnsRestoreOutcomeNs::DnsRestoreOutcome;

/// Points the operating system's DNS servers at the local forwarder and puts
/// the previous ones back. Before any change the previous configuration is
/// saved in the preferences store, so a crash never leaves the machine
/// pointing at a dead listener: restoreIfDirty at the next start puts it
/// back. Operations are called one at a time.
class DnsSwitcher {
public:
    virtual ~DnsSwitcher() = default;

    /// Points every active adapter at `address` (plus ::1 when `addIPv6`).
    virtual QCoro::Task<DnsSwitchOutcome> pointAt(QString address, bool addIPv6) = 0;
    /// Puts the saved configuration back, if there is one, and forgets it
    /// only once it is back; otherwise it stays saved for the next attempt.
    virtual QCoro::Task<DnsRestoreOutcome> restore() = 0;
    /// restore() only when a saved configuration exists (crash recovery).
    virtual QCoro::Task<void> restoreIfDirty() = 0;
    /// Why the latest operation failed, in English, for diagnostics.
    virtual std::optional<QString> lastError() const = 0;
};

} // namespace pelmora
