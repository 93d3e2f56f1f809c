/*
 * Backs the referral module's QML singletons. The controller must be provided before QML imports
 * the module, and create returns it. The texts singleton is made new by its create.
 */
#include "features/referral/qml/referral_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void ReferralControllerForeign::provide(ReferralController* controller) {
    ProvidedSingleton<ReferralController>::provide(controller);
}
ReferralController* ReferralControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<ReferralController>::handOut("ReferralController");
}

ReferralTexts* ReferralTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new ReferralTexts;
}

} // namespace pelmora::qml
