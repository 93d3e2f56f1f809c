#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmora {
namespace DnsSwitchOutcomeNs {
Q_NAMESPACE
/// How pointing the system's DNS at the forwarder ended.
enum class DnsSwitchOutcome {
    ok,                 ///< switched and verified; the previous configuration is saved
    noAdapters,         ///< no configuration could be read; nothing was changed
    notElevated,        ///< the administrator consent was declined (Windows: the
                        ///< elevated run's exit code 1223); nothing was changed
    failed,             ///< anything else; the previous configuration stays saved
                        ///< when a change may have been made, until a restore
    permissionTimedOut, ///< the administrator consent prompt was not answered
                        ///< within its time limit; the configuration stays
                        ///< saved, as a late answer may still make the change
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
    failed,       ///< putting it back failed, or its consent prompt was not
                  ///< answered in time (see lastError); still saved
};
Q_ENUM_NS(DnsRestoreOutcome)
} // namespace DnsRestoreOutcomeNs
using DnsRestoreOutcomeNs::DnsRestoreOutcome;

namespace DnsFollowOutcomeNs {
Q_NAMESPACE
/// How bringing a network that appeared under a switch in place ended.
enum class DnsFollowOutcome {
    unchanged,          ///< everything still asks the forwarder, or nothing is switched
    extended,           ///< what appeared was saved, then pointed at the forwarder too
    notElevated,        ///< the administrator consent was declined; nothing was changed
    failed,             ///< the new network was not switched (see lastError)
    permissionTimedOut, ///< the consent prompt was not answered in time
};
Q_ENUM_NS(DnsFollowOutcome)
} // namespace DnsFollowOutcomeNs
using DnsFollowOutcomeNs::DnsFollowOutcome;

/// A switch made by follow, in follow's terms: ok is `extended`, and
/// noAdapters (nothing readable to switch) is `failed`.
DnsFollowOutcome followOutcomeOf(DnsSwitchOutcome outcome);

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
    /// While switched, brings what the network changed since the switch
    /// under it too: an adapter that came up (Windows), a resolver file the
    /// network manager wrote again (Linux). The same rules hold as for
    /// pointAt: what is changed is saved first, the change is all or
    /// nothing, elevation is asked for only when needed, and restore puts
    /// it back with the rest. Cheap when nothing changed: it is called on
    /// every heartbeat. A switcher that cannot see such changes gives
    /// `unchanged`.
    virtual QCoro::Task<DnsFollowOutcome> follow() { co_return DnsFollowOutcome::unchanged; }
    /// The DNS servers the network itself gave, as they were in effect
    /// before the switch (recorded by pointAt and follow), plain IP
    /// addresses; empty when unknown or nothing is switched. A captive
    /// portal's sign-in page is only found through them.
    virtual QStringList networkServers() const { return {}; }
    /// Why the latest operation failed, in English, for diagnostics.
    virtual std::optional<QString> lastError() const = 0;

    /// Tells the caller when the system asks the user for administrator
    /// consent: `listener(true)` just before the prompt comes up and
    /// `listener(false)` once the elevated run ended (the prompt answered
    /// and the elevated work done, declined, or its time limit passed), on
    /// the caller's thread. Never called when no prompt is needed (already
    /// administrator, or a switcher that does not ask). An empty function
    /// (the default) is not called.
    void setConsentPromptListener(std::function<void(bool asking)> listener) {
        m_consentPromptListener = std::move(listener);
    }

protected:
    void consentPrompt(bool asking) const {
        if (m_consentPromptListener)
            m_consentPromptListener(asking);
    }

private:
    std::function<void(bool asking)> m_consentPromptListener;
};

} // namespace pelmora
