#pragma once

// What QML sees of the account feature, declared for the module
// Pelmora.Account so that qmllint and the QML compiler know every type.
// The C++ classes themselves stay free of QML registration.

#include "core/auth/session_controller.h"
#include "features/account/account.h"
#include "features/account/account_holder.h"
#include "features/account/account_texts.h"
#include "features/account/profile_controller.h"
#include "features/account/sign_in_controller.h"
#include "features/account/sign_in_state.h"
#include "features/account/sign_out.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `Session`: whether the user is signed in (`signedIn`).
struct SessionForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SessionController)
    QML_NAMED_ELEMENT(Session)
    QML_SINGLETON
public:
    static void provide(SessionController* session);
    static SessionController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `SignInController`, handed over by the composition root
/// (or a test) before any QML imports the module.
struct SignInControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SignInController)
    QML_NAMED_ELEMENT(SignInController)
    QML_SINGLETON
public:
    static void provide(SignInController* controller);
    static SignInController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `AccountHolder`: the signed-in account.
struct AccountHolderForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::AccountHolder)
    QML_NAMED_ELEMENT(AccountHolder)
    QML_SINGLETON
public:
    static void provide(AccountHolder* holder);
    static AccountHolder* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `ProfileController`: saving the profile form.
struct ProfileControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ProfileController)
    QML_NAMED_ELEMENT(ProfileController)
    QML_SINGLETON
public:
    static void provide(ProfileController* controller);
    static ProfileController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `SignOutController`.
struct SignOutControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SignOutController)
    QML_NAMED_ELEMENT(SignOutController)
    QML_SINGLETON
public:
    static void provide(SignOutController* controller);
    static SignOutController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `AccountTexts`: the feature's Persian texts.
struct AccountTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::AccountTexts)
    QML_NAMED_ELEMENT(AccountTexts)
    QML_SINGLETON
public:
    static AccountTexts* create(QQmlEngine*, QJSEngine*);
};

/// The state record, read through `SignInController.state`.
struct SignInStateForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SignInState)
    QML_VALUE_TYPE(signInState)
    QML_UNCREATABLE("the state comes from SignInController.state")
};

/// The account record, read through `AccountHolder.account`.
struct AccountForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::Account)
    QML_VALUE_TYPE(account)
    QML_UNCREATABLE("accounts come from AccountHolder.account")
};

/// `SignInStep.Code` and the other steps.
namespace SignInStepForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::SignInStepQmlNs)
QML_NAMED_ELEMENT(SignInStep)
} // namespace SignInStepForeign

/// `OtpPurpose.Register` and the other purposes.
namespace OtpPurposeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::OtpPurposeQmlNs)
QML_NAMED_ELEMENT(OtpPurpose)
} // namespace OtpPurposeForeign

} // namespace pelmora::qml
