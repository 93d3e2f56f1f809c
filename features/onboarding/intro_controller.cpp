#include "features/onboarding/intro_controller.h"

#include "core/async/detach.h"
#include "core/storage/pref_keys.h"
#include "features/onboarding/intro_slide.h"

namespace pelmora {

IntroController::IntroController(PreferencesFile& preferences, QObject* parent)
    : PendingNotice(preferences, PrefKeys::introPending, parent) {}

QVariantList IntroController::slides() const {
    QVariantList all;
    for (const IntroSlide& slide : IntroSlide::all())
        all << QVariant::fromValue(slide);
    return all;
}

void IntroController::finish() {
    detach(dismiss());
}

} // namespace pelmora
