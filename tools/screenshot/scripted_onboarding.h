#pragma once

#include "core/storage/preferences_file.h"
#include "features/onboarding/intro_controller.h"
#include "features/onboarding/upgrade_notice_controller.h"

#include <QTemporaryDir>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace pelmora::screenshot {

/// The onboarding of the pictures: the real controllers over a preferences
/// file in a temporary folder that holds both flags, as on the first start
/// after an upgrade.
class ScriptedOnboarding {
public:
    ScriptedOnboarding();
    ~ScriptedOnboarding();

    /// Hands the controllers to QML; before the root is loaded.
    void provide();
    /// Puts the introduction shown in `window` on page `index` (from 0),
    /// without moving; false when no introduction is shown.
    static bool showIntroPage(QQmlEngine& engine, QQuickWindow& window, int index);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<PreferencesFile> m_preferences;
    std::unique_ptr<IntroController> m_intro;
    std::unique_ptr<UpgradeNoticeController> m_notice;
};

} // namespace pelmora::screenshot
