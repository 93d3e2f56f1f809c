// The two onboarding notices over a real preferences file: the flag is read
// once, dismissing turns it off at once and removes the key for good, and a
// removal that cannot be saved is logged while the notice stays off.
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "features/onboarding/intro_controller.h"
#include "features/onboarding/intro_slide.h"
#include "features/onboarding/upgrade_notice_controller.h"
#include "tests/support/async_test.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace pelmora;
using test::await;

namespace {

/// One of the two notices, made over `file`, with its verb.
struct Notice {
    std::unique_ptr<PendingNotice> controller;
    std::function<void()> dismiss;
};

Notice make(const QString& which, PreferencesFile& file) {
    if (which == QLatin1String("intro")) {
        auto intro = std::make_unique<IntroController>(file);
        IntroController* raw = intro.get();
        return {std::move(intro), [raw] { raw->finish(); }};
    }
    auto notice = std::make_unique<UpgradeNoticeController>(file);
    UpgradeNoticeController* raw = notice.get();
    return {std::move(notice), [raw] { raw->acknowledge(); }};
}

QLatin1StringView keyOf(const QString& which) {
    return which == QLatin1String("intro") ? PrefKeys::introPending
                                           : PrefKeys::v1UpgradeNoticePending;
}

/// A preferences file at `path` holding `key` as written by `store`, saved.
void prepare(const QString& path, const std::function<void(PreferencesFile&)>& store) {
    auto file = PreferencesFile::open(path);
    store(*file);
    await(file->flush());
}

} // namespace

class TstOnboardingControllers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheFlag_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("stored"); // "true", "false" or "missing"
        QTest::addColumn<bool>("pending");
        for (const QString& which : {QStringLiteral("intro"), QStringLiteral("upgrade")}) {
            const QByteArray tag = which.toLatin1();
            QTest::newRow(tag + ", true") << which << QStringLiteral("true") << true;
            QTest::newRow(tag + ", false") << which << QStringLiteral("false") << false;
            QTest::newRow(tag + ", missing") << which << QStringLiteral("missing") << false;
        }
    }
    void readsTheFlag() {
        QFETCH(QString, which);
        QFETCH(QString, stored);
        QFETCH(bool, pending);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        const QLatin1StringView key = keyOf(which);
        prepare(path, [&](PreferencesFile& file) {
            // The other notice's flag is set: each reads its own key only.
            file.setBool(key == PrefKeys::introPending ? PrefKeys::v1UpgradeNoticePending
                                                       : PrefKeys::introPending,
                         true);
            if (stored != QLatin1String("missing"))
                file.setBool(key, stored == QLatin1String("true"));
        });
        auto file = PreferencesFile::open(path);
        const Notice notice = make(which, *file);
        QCOMPARE(notice.controller->pending(), pending);
    }

    void flagIsReadOnlyOnce() {
        QTemporaryDir dir;
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        IntroController intro(*file);
        QVERIFY(!intro.pending());
        // Only the storage wipe, before the controllers exist, sets it.
        file->setBool(PrefKeys::introPending, true);
        QVERIFY(!intro.pending());
    }

    void dismissingEndsTheNoticeForGood_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("intro: finish") << QStringLiteral("intro");
        QTest::newRow("upgrade: acknowledge") << QStringLiteral("upgrade");
    }
    void dismissingEndsTheNoticeForGood() {
        QFETCH(QString, which);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        const QLatin1StringView key = keyOf(which);
        prepare(path, [&](PreferencesFile& file) {
            file.setBool(PrefKeys::introPending, true);
            file.setBool(PrefKeys::v1UpgradeNoticePending, true);
        });
        {
            auto file = PreferencesFile::open(path);
            const Notice notice = make(which, *file);
            QVERIFY(notice.controller->pending());
            QSignalSpy changed(notice.controller.get(), &PendingNotice::pendingChanged);

            notice.dismiss();
            // Off before anything reaches the disk, so the router moves on.
            QCOMPARE(changed.size(), 1);
            QVERIFY(!notice.controller->pending());
            QVERIFY(!file->contains(key));
            // Another controller over the same store reads it off too.
            QVERIFY(!make(which, *file).controller->pending());

            // A second dismissal changes nothing.
            notice.dismiss();
            QCOMPARE(changed.size(), 1);
            await(file->flush());
        }
        // A restart: the key is gone from the file, the other notice's key stays.
        auto reopened = PreferencesFile::open(path);
        QVERIFY(!reopened->contains(key));
        QVERIFY(!make(which, *reopened).controller->pending());
        const QString other =
            which == QLatin1String("intro") ? QStringLiteral("upgrade") : QStringLiteral("intro");
        QVERIFY(make(other, *reopened).controller->pending());
    }

    void removalThatCannotBeSavedIsLoggedAndTheNoticeStaysOff() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/p.json");
        prepare(path, [](PreferencesFile& file) { file.setBool(PrefKeys::introPending, true); });
        auto file = PreferencesFile::open(path);
        IntroController intro(*file);
        QVERIFY(intro.pending());
        // The folder turns into a plain file: no save can reach it any more.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not save")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^onboarding: intro_pending could not be removed")));
        QSignalSpy changed(&intro, &PendingNotice::pendingChanged);
        await(intro.dismiss());
        QCOMPARE(changed.size(), 1);
        QVERIFY(!intro.pending());
        QVERIFY(!IntroController(*file).pending());
    }

    void slidesComeInTheirOrder() {
        const QList<IntroScene> order{IntroScene::reach, IntroScene::free, IntroScene::control,
                                      IntroScene::oneTap};
        QTemporaryDir dir;
        auto file = PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        const QVariantList slides = IntroController(*file).slides();
        QCOMPARE(slides.size(), order.size());
        for (qsizetype i = 0; i < order.size(); ++i) {
            const auto slide = slides.at(i).value<IntroSlide>();
            QCOMPARE(slide.scene(), order.at(i));
            QVERIFY(!slide.title().isEmpty());
            QVERIFY(!slide.body().isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TstOnboardingControllers)
#include "tst_onboarding_controllers.moc"
