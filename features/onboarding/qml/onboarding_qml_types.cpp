#include "features/onboarding/qml/onboarding_qml_types.h"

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

void IntroControllerForeign::provide(IntroController* controller) {
    provided<IntroController>() = controller;
}
IntroController* IntroControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return handOut<IntroController>("IntroController");
}

void UpgradeNoticeControllerForeign::provide(UpgradeNoticeController* controller) {
    provided<UpgradeNoticeController>() = controller;
}
UpgradeNoticeController* UpgradeNoticeControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return handOut<UpgradeNoticeController>("UpgradeNoticeController");
}

OnboardingTexts* OnboardingTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new OnboardingTexts;
}

} // namespace pelmora::qml
