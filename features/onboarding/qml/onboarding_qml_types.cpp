/*
 * Backs the onboarding module's QML singletons. provide stores each controller in
 * ProvidedSingleton and create hands it back, so provide must run before QML first imports the
 * module. The texts singleton needs nothing provided, because create simply makes a new
 * OnboardingTexts.
 */
#include "features/onboarding/qml/onboarding_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void IntroControllerForeign::provide(IntroController* controller) {
    ProvidedSingleton<IntroController>::provide(controller);
}
IntroController* IntroControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<IntroController>::handOut("IntroController");
}

void UpgradeNoticeControllerForeign::provide(UpgradeNoticeController* controller) {
    ProvidedSingleton<UpgradeNoticeController>::provide(controller);
}
UpgradeNoticeController* UpgradeNoticeControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<UpgradeNoticeController>::handOut("UpgradeNoticeController");
}

OnboardingTexts* OnboardingTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new OnboardingTexts;
}

} // namespace pelmora::qml
