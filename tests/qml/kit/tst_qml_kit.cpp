// The kit's screen tests: every tst_*.qml file beside this one, under the
// offscreen platform, in the Persian locale, right to left, with the
// bundled fonts, the default (dark) theme and a Motion singleton that the
// tests switch between still and moving (Motion.overrideStillness). This
// is the harness later screens copy: one Setup, QML test files beside it.
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QtQuickTest>

using namespace pelmora;

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { test::startPersianScreens(); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        // Moving unless a test says otherwise; the environment never decides.
        m_motion.setOverride(false);
        Motion::provide(*engine, m_motion);
    }

private:
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_kit, Setup)
#include "tst_qml_kit.moc"
