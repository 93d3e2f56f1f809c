// The social feature's QML tests: every tst_*.qml file beside this one,
// under the offscreen platform, in the Persian locale, right to left, with
// the bundled fonts and a still Motion. The channels' controller and the
// community invite are the program's own; the service is a fake
// (FakeSocialRepository) and the opener records what it was asked to open,
// refusing when told to. The QML files reach them through the singleton
// `Rig` of the module SocialRig.
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "features/social/community_invite.h"
#include "features/social/qml/social_qml_types.h"
#include "features/social/social_links_controller.h"
#include "platform/url_opener/url_opener.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_social_repository.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QLocale>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

/// Opens nothing: records every address it was asked to open, and reports
/// failure while `refuse` is set.
class AskedOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        asked << url.toString();
        return !refuse;
    }
    QStringList asked;
    bool refuse = false;
};

class Rig : public QObject {
    Q_OBJECT
public:
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> preferences =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    test::FakeSocialRepository api;
    AskedOpener opener;
    SocialLinksController links{api, *preferences, opener};
    CommunityInvite invite{*preferences};

    /// Nothing stored, no channels shown, the opener willing.
    Q_INVOKABLE void reset() {
        preferences->clear();
        api.social = QJsonValue();
        api.refusal.reset();
        api.breaks = false;
        opener.asked.clear();
        opener.refuse = false;
        test::await(links.build());
        invite.joined(); // hides a pitch left by the test before
        preferences->clear();
    }
    /// The service's `social` list, shown once built.
    Q_INVOKABLE void setSocial(const QVariantList& social) {
        api.social = QJsonArray::fromVariantList(social);
        test::await(links.build());
    }
    /// `count` connections, each one up and down again.
    Q_INVOKABLE void connectTimes(int count) {
        for (int i = 0; i < count; ++i) {
            invite.connectionChanged(true);
            invite.connectionChanged(false);
        }
    }
    Q_INVOKABLE void refuseOpening(bool refuse) { opener.refuse = refuse; }
    Q_INVOKABLE QStringList asked() const { return opener.asked; }
    Q_INVOKABLE bool joinedStored() const {
        return preferences->readBool(PrefKeys::socialInviteJoined).value_or(false);
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        s_rig = std::make_unique<Rig>();
        qml::SocialLinksControllerForeign::provide(&s_rig->links);
        qml::CommunityInviteForeign::provide(&s_rig->invite);
        test::provideRig("SocialRig", "Rig", s_rig.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() { s_rig.reset(); }

private:
    static inline std::unique_ptr<Rig> s_rig;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_social, Setup)
#include "tst_qml_social.moc"
