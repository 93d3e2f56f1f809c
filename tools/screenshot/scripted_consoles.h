#pragma once

#include "core/lifecycle/app_foreground.h"
#include "features/consoles/console_setup_controller.h"
#include "features/consoles/console_watch.h"
#include "features/identity/ip_registrar.h"
#include "tools/screenshot/no_clipboard.h"

#include <QStringList>
#include <memory>

namespace pelmora::screenshot {

/// The consoles screen of the pictures (/account/consoles): the real
/// set-up controller and watch over console and identity APIs that answer
/// at once from a script. `serving`: a registered home whose console is
/// served, with recent requests; `unregistered`: the home not registered,
/// the user browsing from elsewhere, the verdict asking to register;
/// `cgnat`: behind carrier-grade NAT (no check); `tv`: the television with
/// one DNS field chosen; `unreached`: every check fails; `failed`: the
/// set-up does not load. Copies go nowhere.
class ScriptedConsoles {
public:
    static const QStringList& places();

    ScriptedConsoles();
    ~ScriptedConsoles();

    /// Hands the controller and the watch to QML; before the root is loaded.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);

private:
    class Identity;
    class Answers;

    std::unique_ptr<Identity> m_identity;
    std::unique_ptr<Answers> m_answers;
    IpRegistrar m_registrar;
    ConsoleSetupController m_setup;
    AppForeground m_foreground;
    NoClipboard m_clipboard;
    ConsoleWatch m_watch;
};

} // namespace pelmora::screenshot
