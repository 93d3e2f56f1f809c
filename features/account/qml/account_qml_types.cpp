/*
 * Backs the QML singletons declared in the header. Each `provide` stores an object built elsewhere
 * in `ProvidedSingleton` for its type. The matching `create`, called by the QML engine when the
 * singleton is first used, hands that same object back and passes the singleton's QML name along.
 * Because of this, each `provide` has to run before any QML imports the module.
 */
#include "features/account/qml/account_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void SessionForeign::provide(SessionController* session) {
    ProvidedSingleton<SessionController>::provide(session);
}
SessionController* SessionForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<SessionController>::handOut("Session");
}

void SignInControllerForeign::provide(SignInController* controller) {
    ProvidedSingleton<SignInController>::provide(controller);
}
SignInController* SignInControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<SignInController>::handOut("SignInController");
}

void AccountHolderForeign::provide(AccountHolder* holder) {
    ProvidedSingleton<AccountHolder>::provide(holder);
}
AccountHolder* AccountHolderForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<AccountHolder>::handOut("AccountHolder");
}

void SignOutControllerForeign::provide(SignOutController* controller) {
    ProvidedSingleton<SignOutController>::provide(controller);
}
SignOutController* SignOutControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<SignOutController>::handOut("SignOutController");
}

void ProfileControllerForeign::provide(ProfileController* controller) {
    ProvidedSingleton<ProfileController>::provide(controller);
}
ProfileController* ProfileControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<ProfileController>::handOut("ProfileController");
}

// There is no provide step here: each call builds a new `AccountTexts`, so nothing has to be set
// up before QML loads.
AccountTexts* AccountTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new AccountTexts;
}

} // namespace pelmora::qml
