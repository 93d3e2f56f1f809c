/*
 * Binds PendingNotice to the upgrade-notice key and lets QML acknowledge it without waiting.
 */
#include "features/onboarding/upgrade_notice_controller.h"

#include "core/async/detach.h"
#include "core/storage/pref_keys.h"

namespace pelmora {

UpgradeNoticeController::UpgradeNoticeController(PreferencesFile& preferences, QObject* parent)
    : PendingNotice(preferences, PrefKeys::v1UpgradeNoticePending, parent) {}

void UpgradeNoticeController::acknowledge() {
    // The task runs up to its flush before detach takes it, so pending is already false when
    // acknowledge returns.
    detach(dismiss());
}

} // namespace pelmora
