#pragma once

#include "core/lifecycle/app_foreground.h"
#include "features/billing/payments.h"
#include "features/billing/topup_lookups.h"
#include "features/billing/wallet_controller.h"
#include "tools/screenshot/scripted_session.h"

#include <QStringList>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace pelmora::screenshot {

/// The wallet, top-up sheet and payment tracker of the pictures: the real
/// controllers over a billing API that answers at once from a script.
/// `plain`: a balance, gift cards and a page of movements of every kind;
/// `frozen`: the same, frozen with a reason; `empty`: no movements;
/// `failed`: the wallet cannot be read; `sheet`: the top-up sheet on the
/// card rail; `crypto`: the sheet on the crypto rail with a network
/// chosen; `tracker`: the tracker of a crypto payment waiting for its
/// confirmations; `settled`: the tracker of a settled payment; `stopped`:
/// the tracker after twenty minutes without an answer.
class ScriptedWallet {
public:
    static const QStringList& places();

    ScriptedWallet();
    ~ScriptedWallet();

    /// Hands the controller and the payments to QML; before the root loads.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);
    /// For the sheet and tracker places: opens them over the wallet screen
    /// shown in `window`; true otherwise, false without the screen.
    bool finish(QQmlEngine& engine, QQuickWindow& window) const;

private:
    class Answers;
    class Opener;

    ScriptedSession m_signedIn;
    std::unique_ptr<Answers> m_answers;
    std::unique_ptr<Opener> m_opener;
    AppForeground m_foreground;
    WalletController m_controller;
    TopupLookups m_lookups;
    Payments m_payments;
    QString m_place;
};

} // namespace pelmora::screenshot
