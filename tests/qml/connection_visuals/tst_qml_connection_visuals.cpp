// The connection visuals' items: every tst_*.qml file beside this one,
// under the offscreen platform, in the Persian locale, right to left, with
// the bundled fonts and a Motion singleton that never follows the
// environment. The tests freeze VisualsClock and step it.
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
        m_motion.setOverride(false);
        Motion::provide(*engine, m_motion);
    }

private:
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_connection_visuals, Setup)
#include "tst_qml_connection_visuals.moc"
