#include "app/demo_sign_in.h"

#include "features/account/sign_in_controller.h"
#include "features/navigation/router.h"
#include "features/navigation/routes.h"

namespace pelmora {

void signInForDemo(SignInController& flow, Router& router, const QString& mobile,
                   const QString& password) {
    // Each helper object lives until its step is done; the router and the
    // flow own them, so nothing outlives the program's objects.
    auto* onSignInScreen = new QObject(&router);
    QObject::connect(&router, &Router::changed, onSignInScreen,
                     [&flow, &router, onSignInScreen, mobile, password] {
                         if (router.location() != Routes::signIn())
                             return;
                         QObject::disconnect(&router, nullptr, onSignInScreen, nullptr);
                         onSignInScreen->deleteLater();
                         qInfo("demo: signing in as %s", qUtf8Printable(mobile));
                         auto* askedForPassword = new QObject(&flow);
                         QObject::connect(&flow, &SignInController::stateChanged, askedForPassword,
                                          [&flow, askedForPassword, password] {
                                              if (flow.state().step() != SignInStep::password ||
                                                  flow.state().busy())
                                                  return;
                                              QObject::disconnect(&flow, nullptr, askedForPassword,
                                                                  nullptr);
                                              askedForPassword->deleteLater();
                                              flow.submitPassword(password);
                                          });
                         flow.submitPhone(mobile);
                     });
}

} // namespace pelmora
