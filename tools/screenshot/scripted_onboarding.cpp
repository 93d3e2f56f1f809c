/*
 * Sets up the first-run introduction and upgrade notice over a temporary preferences file with
 * both pending flags raised, so the real controllers find them pending. provide registers both
 * controllers for QML; showIntroPage later moves the drawn introduction to a page by calling its
 * showPage method.
 */
#include "tools/screenshot/scripted_onboarding.h"

#include "core/storage/pref_keys.h"
#include "features/onboarding/qml/onboarding_qml_types.h"
#include "tools/screenshot/scripted_session.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace pelmora::screenshot {

ScriptedOnboarding::ScriptedOnboarding()
    : m_preferences(PreferencesFile::open(m_folder.filePath(QStringLiteral("preferences.json")))) {
    // Both flags are written before either controller is created over the file.
    m_preferences->setBool(PrefKeys::introPending, true);
    m_preferences->setBool(PrefKeys::v1UpgradeNoticePending, true);
    m_intro = std::make_unique<IntroController>(*m_preferences);
    m_notice = std::make_unique<UpgradeNoticeController>(*m_preferences);
}

ScriptedOnboarding::~ScriptedOnboarding() = default;

void ScriptedOnboarding::provide() {
    qml::IntroControllerForeign::provide(m_intro.get());
    qml::UpgradeNoticeControllerForeign::provide(m_notice.get());
}

bool ScriptedOnboarding::showIntroPage(QQmlEngine& engine, QQuickWindow& window, int index) {
    QQuickItem* intro = findDrawn(window.contentItem(), QStringLiteral("introScreen"));
    if (!intro)
        return false;
    QJSValue screen = engine.toScriptValue(intro);
    const QJSValue shown = screen.property(QStringLiteral("showPage"))
                               .callWithInstance(screen, {QJSValue(index), QJSValue(false)});
    return !shown.isError();
}

} // namespace pelmora::screenshot
