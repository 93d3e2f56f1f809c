#pragma once

#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/account/account_holder.h"
#include "features/account/auth_repository.h"
#include "features/account/profile_controller.h"
#include "features/account/sign_in_controller.h"
#include "features/account/sign_out.h"
#include "platform/secure_store/secure_key_value_store.h"
#include "tools/screenshot/memory_secure_store.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace pelmora::screenshot {

/// The sign-in flow of the pictures: the real controllers over an
/// authentication API that answers at once from a script, and tokens kept
/// in memory. The number 09120000000 has an account; every other number is
/// new. Every code and password is accepted, except the code 000000.
class ScriptedSignIn {
public:
    /// The places a picture can show: the steps of the flow, a refused code,
    /// and the page after a sign-in.
    static const QStringList& places();

    ScriptedSignIn();
    ~ScriptedSignIn();

    /// Hands the controllers to QML; before the root is loaded.
    void provide();
    /// Drives the flow to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);

    SessionController& session() { return m_session; }

private:
    class Answers;

    std::unique_ptr<MemorySecureStore> m_store;
    SessionSignal m_signal;
    TokenStore m_tokens;
    SessionController m_session;
    std::unique_ptr<Answers> m_answers;
    AccountHolder m_account;
    SignInController m_signIn;
    SignOutController m_signOut;
    ProfileController m_profile;
};

} // namespace pelmora::screenshot
