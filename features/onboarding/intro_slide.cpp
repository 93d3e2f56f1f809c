/*
 * Builds the introduction's slides. Each slide pairs a scene with its title and body from
 * OnboardingTexts, and all() keeps the four slides in one list.
 */
#include "features/onboarding/intro_slide.h"

#include "features/onboarding/onboarding_texts.h"

namespace pelmora {

IntroSlide::IntroSlide(IntroScene scene, QString title, QString body)
    : m_scene(scene)
    , m_title(std::move(title))
    , m_body(std::move(body)) {}

const QList<IntroSlide>& IntroSlide::all() {
    // The list is a function-local static, built once on the first call, so the reference returned
    // by each call stays valid for the rest of the run.
    static const QList<IntroSlide> slides{
        {IntroScene::reach, OnboardingTexts::reachTitle(), OnboardingTexts::reachBody()},
        {IntroScene::free, OnboardingTexts::freeTitle(), OnboardingTexts::freeBody()},
        {IntroScene::control, OnboardingTexts::controlTitle(), OnboardingTexts::controlBody()},
        {IntroScene::oneTap, OnboardingTexts::oneTapTitle(), OnboardingTexts::oneTapBody()},
    };
    return slides;
}

} // namespace pelmora
