#pragma once

#include "ui/bundled_fonts.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QLocale>
#include <QQmlEngine>

namespace pelmora::test {

/// What every screen test starts with, before QML loads: the Persian
/// locale, right to left, and the program's bundled fonts.
inline void startPersianScreens() {
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    loadBundledFonts();
}

/// Hands `rig` (owned by the test, alive until QML is gone) to QML as the
/// singleton `name` of the module `uri` 1.0, through which the tests
/// script the fakes.
template <typename Rig> void provideRig(const char* uri, const char* name, Rig* rig) {
    static Rig* held = nullptr;
    held = rig;
    qmlRegisterSingletonType<Rig>(uri, 1, 0, name, [](QQmlEngine*, QJSEngine*) {
        QJSEngine::setObjectOwnership(held, QJSEngine::CppOwnership);
        return held;
    });
}

} // namespace pelmora::test
