/*
 * Skips the demo's onboarding and signs in by reacting to each router change. The current route
 * picks the step: the intro is finished and the welcome is acknowledged. On the first visit to
 * sign-in, the watcher removes itself, a one-shot listener is attached to the flow, and then the
 * number is submitted.
 */
#include "app/demo_sign_in.h"

#include "features/account/sign_in_controller.h"
#include "features/navigation/router.h"
#include "features/navigation/routes.h"
#include "features/onboarding/intro_controller.h"
#include "features/onboarding/upgrade_notice_controller.h"

namespace pelmora {

void signInForDemo(DemoParts parts, const QString& mobile, const QString& password) {
    Router& router = parts.router;
    // The helper objects are owned by the router and the flow, so nothing
    // here outlives the program's objects; each ends its connections when
    // its step is done.
    auto* watcher = new QObject(&router);
    QObject::connect(&router, &Router::changed, watcher, [parts, watcher, mobile, password] {
        const QString at = parts.router.location();
        if (at == Routes::intro()) {
            parts.intro.finish();
        } else if (at == Routes::welcome()) {
            parts.upgradeNotice.acknowledge();
        } else if (at == Routes::signIn()) {
            // Disconnecting before deleteLater keeps any later router change from reaching this
            // lambda, so sign-in runs only once.
            QObject::disconnect(&parts.router, nullptr, watcher, nullptr);
            watcher->deleteLater();
            qInfo("demo: signing in as %s", qUtf8Printable(mobile));
            auto* asked = new QObject(&parts.flow);
            QObject::connect(&parts.flow, &SignInController::stateChanged, asked,
                             [&flow = parts.flow, asked, password] {
                                 // Earlier states are ignored, as are states while a request is
                                 // busy.
                                 if (flow.state().step() != SignInStep::password ||
                                     flow.state().busy())
                                     return;
                                 QObject::disconnect(&flow, nullptr, asked, nullptr);
                                 asked->deleteLater();
                                 flow.submitPassword(password);
                             });
            // The listener is connected first, so a state change emitted during submitPhone still
            // reaches it.
            parts.flow.submitPhone(mobile);
        }
    });
}

} // namespace pelmora
