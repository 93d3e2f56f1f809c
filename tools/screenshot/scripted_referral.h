#pragma once

#include "features/referral/referral_controller.h"
#include "tools/screenshot/no_clipboard.h"
#include "tools/screenshot/scripted_session.h"

#include <QStringList>
#include <memory>

namespace pelmora::screenshot {

/// The referral screen of the pictures (/account/referral): the real
/// controller over a referral API that answers at once from a script,
/// signed in. `plain`: a running programme with earnings and invitees in
/// every state; `off`: the programme off (its flag sent as "true", not
/// true); `empty`: running, nothing earned, nobody invited; `failed`:
/// every fetch fails. Copies go nowhere.
class ScriptedReferral {
public:
    static const QStringList& places();

    ScriptedReferral();
    ~ScriptedReferral();

    /// Hands the controller to QML; before the root is loaded.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);

private:
    class Answers;

    ScriptedSession m_signedIn;
    std::unique_ptr<Answers> m_answers;
    NoClipboard m_clipboard;
    ReferralController m_controller;
};

} // namespace pelmora::screenshot
