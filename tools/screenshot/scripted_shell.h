#pragma once

#include "features/gate/app_status_repository.h"
#include "features/gate/gate_controller.h"
#include "features/navigation/router.h"
#include "platform/url_opener/url_opener.h"

#include <QStringList>
#include <memory>

namespace pelmora {
class SessionController;
}

namespace pelmora::screenshot {

/// The gate and the router of the pictures: the real controllers, the gate
/// answering from a script at once, and links opened nowhere.
class ScriptedShell {
public:
    /// The gate answers a picture can show: `open` (the default),
    /// `maintenance`, `maintenance-message`, `blocked`, `update` (with a
    /// download), `update-store` (a store's build) and `waiting` (no answer
    /// yet: the splash).
    static const QStringList& gateAnswers();

    /// `introPending` and `upgradeNoticePending`: what the router sees of
    /// onboarding.
    ScriptedShell(const QString& gateAnswer, SessionController& session, bool introPending = false,
                  bool upgradeNoticePending = false);
    ~ScriptedShell();

    /// Hands the gate and the router to QML; before the root is loaded.
    void provide();
    /// Goes to `location` (after the gate has answered).
    void go(const QString& location) { m_router.go(location); }

private:
    class Answers;
    class NoLinks;

    std::unique_ptr<Answers> m_answers;
    std::unique_ptr<NoLinks> m_links;
    GateController m_gate;
    Router m_router{true};
};

} // namespace pelmora::screenshot
