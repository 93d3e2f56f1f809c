// The onboarding screens' tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a Motion singleton the tests switch between still and
// moving. The controllers are the program's own, over a preferences file in
// a temporary folder; the QML files reach that file through the singleton
// `Rig` of the module OnboardingRig, to set the flags again before each test
// and to see whether a screen removed them.
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "features/onboarding/intro_controller.h"
#include "features/onboarding/qml/onboarding_qml_types.h"
#include "features/onboarding/upgrade_notice_controller.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

/// The preferences store with both flags set and the two controllers over
/// it, made once for the run as in the program.
class Rig : public QObject {
    Q_OBJECT
public:
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> file;
    std::unique_ptr<IntroController> intro;
    std::unique_ptr<UpgradeNoticeController> notice;

    Rig()
        : file(PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")))) {
        reset();
        intro = std::make_unique<IntroController>(*file);
        notice = std::make_unique<UpgradeNoticeController>(*file);
    }

    /// Both flags are set in the store again. (The controllers read theirs
    /// once, so `pending` turns false on the first dismissal of the run only;
    /// the stored keys show every dismissal.)
    Q_INVOKABLE void reset() {
        file->setBool(PrefKeys::introPending, true);
        file->setBool(PrefKeys::v1UpgradeNoticePending, true);
    }
    /// Whether `intro_pending` is still in the store.
    Q_INVOKABLE bool introStored() const { return file->contains(PrefKeys::introPending); }
    /// Whether `v1_upgrade_notice_pending` is still in the store.
    Q_INVOKABLE bool noticeStored() const {
        return file->contains(PrefKeys::v1UpgradeNoticePending);
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        s_rig = std::make_unique<Rig>();
        qml::IntroControllerForeign::provide(s_rig->intro.get());
        qml::UpgradeNoticeControllerForeign::provide(s_rig->notice.get());
        test::provideRig("OnboardingRig", "Rig", s_rig.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        // Moving unless a test says otherwise; the environment never decides.
        m_motion.setOverride(false);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() { s_rig.reset(); }

private:
    static inline std::unique_ptr<Rig> s_rig;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_onboarding, Setup)
#include "tst_qml_onboarding.moc"
