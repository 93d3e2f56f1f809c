#pragma once

#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/checkout_action.h"
#include "features/billing/checkout_controllers.h"
#include "tools/screenshot/memory_secure_store.h"

#include <QStringList>
#include <memory>

namespace pelmora::screenshot {

/// The checkout of the pictures: the real controllers and purchase action
/// over a billing API that answers at once from a script, signed in. Every
/// plan's quote is the same: "پایه" for the period asked, 10 % VAT.
/// `covered`: the wallet pays it all; `short`: the wallet lacks part of it;
/// `carried`: a current plan's days carried into the new one; `lost`: days
/// left that are not carried; `code`: an accepted code with its discount
/// line and the service's word; `rejected`: a rejected code; `failed`: the
/// quote could not be read.
class ScriptedCheckout {
public:
    static const QStringList& places();

    ScriptedCheckout();
    ~ScriptedCheckout();

    /// Hands the controllers to QML; before the root is loaded.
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
    CheckoutAction m_action;
    CheckoutControllers m_controllers;
};

} // namespace pelmora::screenshot
