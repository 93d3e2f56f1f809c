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
    failed,      ///< anything else; nothing stays saved
};
Q_ENUM_NS(DnsSwitchOutcome)
} // namespace DnsSwitchOutcomeNs
using DnsSwitchOutcomeNs::DnsSwitchOutcome;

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
    /// Restores and forgets the saved configuration, if there is one.
    virtual QCoro::Task<void> restore() = 0;
    /// restore() only when a saved configuration exists (crash recovery).
    virtual QCoro::Task<void> restoreIfDirty() = 0;
    /// Why the latest operation failed, in English, for diagnostics.
    virtual std::optional<QString> lastError() const = 0;
};

} // namespace pelmora
