#pragma once

#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/subscription_controller.h"
#include "tools/screenshot/memory_secure_store.h"

#include <QStringList>
#include <memory>

namespace pelmora::screenshot {

/// The subscription tab of the pictures: the real controller over a
/// billing API that answers at once from a script, signed in. `free`: no
/// subscription yet; `active`: a paid plan with automatic renewal;
/// `expiring`: 5 days left, the renewal failed; `grace`: expired and in its
/// grace period, every address used; `failed`: the fetch failed.
class ScriptedBilling {
public:
    static const QStringList& places();

    ScriptedBilling();
    ~ScriptedBilling();

    /// Hands the controller to QML; before the root is loaded.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);

private:
    class Answers;

    std::unique_ptr<MemorySecureStore> m_store;
    SessionSignal m_signal;
    TokenStore m_tokens;
    SessionController m_session;
    std::unique_ptr<Answers> m_answers;
    SubscriptionController m_controller;
};

} // namespace pelmora::screenshot
