#pragma once

// What QML sees of the onboarding feature, declared for the module
// Pelmora.Onboarding so that qmllint and the QML compiler know every type.
// The C++ classes themselves stay free of QML registration.

#include "features/onboarding/intro_controller.h"
#include "features/onboarding/intro_slide.h"
#include "features/onboarding/onboarding_texts.h"
#include "features/onboarding/upgrade_notice_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `IntroController`, handed over by the composition root
/// (or a test) before any QML imports the module.
struct IntroControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::IntroController)
    QML_NAMED_ELEMENT(IntroController)
    QML_SINGLETON
public:
    static void provide(IntroController* controller);
    static IntroController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `UpgradeNoticeController`, handed over the same way.
struct UpgradeNoticeControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::UpgradeNoticeController)
    QML_NAMED_ELEMENT(UpgradeNoticeController)
    QML_SINGLETON
public:
    static void provide(UpgradeNoticeController* controller);
    static UpgradeNoticeController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `OnboardingTexts`: the feature's Persian texts.
struct OnboardingTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::OnboardingTexts)
    QML_NAMED_ELEMENT(OnboardingTexts)
    QML_SINGLETON
public:
    static OnboardingTexts* create(QQmlEngine*, QJSEngine*);
};

/// One slide, read from `IntroController.slides`.
struct IntroSlideForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::IntroSlide)
    QML_VALUE_TYPE(introSlide)
    QML_UNCREATABLE("slides come from IntroController.slides")
};

/// `IntroScene.Reach` and the other scenes.
namespace IntroSceneForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::IntroSceneQmlNs)
QML_NAMED_ELEMENT(IntroScene)
} // namespace IntroSceneForeign

} // namespace pelmora::qml
