#pragma once

#include "features/onboarding/pending_notice.h"

namespace pelmora {

/// The one-page welcome after an upgrade from the first generation of the
/// program: `pending` while the preferences key `v1_upgrade_notice_pending`
/// is true (see PendingNotice).
class UpgradeNoticeController : public PendingNotice {
    Q_OBJECT
public:
    explicit UpgradeNoticeController(PreferencesFile& preferences, QObject* parent = nullptr);

    /// The user has read the welcome: `pending` turns false at once and
    /// `v1_upgrade_notice_pending` is removed for good.
    Q_INVOKABLE void acknowledge();
};

} // namespace pelmora
