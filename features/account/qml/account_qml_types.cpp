#include "features/account/qml/account_qml_types.h"

#include <QJSEngine>
#include <QPointer>
#include <stdexcept>

namespace pelmora::qml {
namespace {
/// The object the program handed over for the singleton `T`.
template <typename T> QPointer<T>& provided() {
    static QPointer<T> object;
    return object;
}

template <typename T> T* handOut(const char* name) {
    T* object = provided<T>();
    if (!object)
        throw std::logic_error(std::string(name) + " used in QML before the program provided it");
    // The program owns it; QML must never delete it.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}
} // namespace

void SessionForeign::provide(SessionController* session) {
    provided<SessionController>() = session;
}
SessionController* SessionForeign::create(QQmlEngine*, QJSEngine*) {
    return handOut<SessionController>("Session");
}

void SignInControllerForeign::provide(SignInController* controller) {
    provided<SignInController>() = controller;
}
SignInController* SignInControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return handOut<SignInController>("SignInController");
}

void AccountHolderForeign::provide(AccountHolder* holder) {
    provided<AccountHolder>() = holder;
}
AccountHolder* AccountHolderForeign::create(QQmlEngine*, QJSEngine*) {
    return handOut<AccountHolder>("AccountHolder");
}

void SignOutControllerForeign::provide(SignOutController* controller) {
    provided<SignOutController>() = controller;
}
SignOutController* SignOutControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return handOut<SignOutController>("SignOutController");
}

AccountTexts* AccountTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new AccountTexts;
}

} // namespace pelmora::qml
