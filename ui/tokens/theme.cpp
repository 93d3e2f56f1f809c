/*
 * Keeps the live theme that QML reads as its singleton. A mode arrives through follow or setMode
 * and becomes a brightness. The first mode applies at once; later changes go through
 * applyBrightness, which cross-fades with m_fade. Each tick passes a blended palette to setColors,
 * which rebuilds the control styles and type scale and emits the change signals. While the mode is
 * system, an event filter on the application re-reads the platform palette, and provide/create
 * hand the C++ theme to the engine's singleton factory.
 */
#include "ui/tokens/theme.h"

#include "core/storage/preferences_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>

namespace pelmora {

namespace {

// Dynamic property on the engine through which provide hands the theme to create.
constexpr const char* kProvidedTheme = "pelmoraTheme";

AppColors paletteOf(Brightness b) {
    return b == Brightness::Dark ? AppColors::dark() : AppColors::light();
}

} // namespace

// m_colors and m_textScale are declared before m_text and m_controls, so they already hold their
// defaults (dark, 1) when these are built.
Theme::Theme(QObject* parent)
    : QObject(parent)
    , m_text(TypeScale::build(m_colors, m_textScale))
    , m_controls(ControlStyles::build(m_colors)) {
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setDuration(kCrossFadeMs);
    m_fade.setEasingCurve(QEasingCurve::Linear);
    // Each tick blends from the snapshot m_fadeFrom towards the palette of the current brightness,
    // so at t = 0.5 every colour is halfway.
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        setColors(AppColors::mix(m_fadeFrom, paletteOf(m_brightness), t.toReal()));
    });
    // The last tick is not guaranteed to land on exactly 1.
    connect(&m_fade, &QVariantAnimation::finished, this,
            [this] { setColors(paletteOf(m_brightness)); });
}

void Theme::provide(QQmlEngine& engine, Theme& theme) {
    // Keeps the QML engine from deleting the theme when it drops its singleton reference.
    QJSEngine::setObjectOwnership(&theme, QJSEngine::CppOwnership);
    engine.setProperty(kProvidedTheme, QVariant::fromValue<QObject*>(&theme));
}

Theme* Theme::create(QQmlEngine* qmlEngine, QJSEngine*) {
    if (qmlEngine) {
        if (auto* provided =
                qobject_cast<Theme*>(qmlEngine->property(kProvidedTheme).value<QObject*>()))
            return provided;
    }
    // Reached when provide was never called, giving a fresh dark theme with no mode set.
    return new Theme(nullptr); // owned by the engine
}

Brightness Theme::brightnessFor(ThemeMode mode, const QPalette& platform) {
    switch (mode) {
    case ThemeMode::light:
        return Brightness::Light;
    case ThemeMode::dark:
        return Brightness::Dark;
    case ThemeMode::system:
        break;
    }
    // Lightness runs from 0 to 255: a window colour of lightness 240 gives Light, 32 gives Dark,
    // and exactly 128 counts as Light.
    return platform.color(QPalette::Window).lightness() >= 128 ? Brightness::Light
                                                               : Brightness::Dark;
}

void Theme::setMode(ThemeMode mode) {
    const bool first = !m_mode.has_value();
    m_mode = mode;
    // The filter is installed once and stays after the mode leaves system; eventFilter checks the
    // mode itself.
    if (mode == ThemeMode::system && !m_watchingPlatform && qApp) {
        qApp->installEventFilter(this);
        m_watchingPlatform = true;
    }
    const Brightness target = brightnessFor(mode, QGuiApplication::palette());
    if (first) {
        m_fade.stop();
        // The default brightness is dark, so a first mode of dark emits nothing.
        const bool changed = target != m_brightness;
        m_brightness = target;
        setColors(paletteOf(target));
        if (changed)
            Q_EMIT brightnessChanged();
        return;
    }
    applyBrightness(target);
}

void Theme::follow(PreferencesController& preferences) {
    setMode(preferences.state().themeMode());
    connect(&preferences, &PreferencesController::stateChanged, this, [this, &preferences] {
        const ThemeMode wanted = preferences.state().themeMode();
        // Other preference changes leave the mode alone and so never restart a running fade.
        if (wanted != m_mode)
            setMode(wanted);
    });
}

void Theme::setSystemTextScale(qreal scale) {
    const qreal clamped = clampTextScale(scale);
    if (clamped == m_textScale)
        return;
    m_textScale = clamped;
    // Only the type scale depends on the text scale, so the control styles are left as they are.
    m_text = TypeScale::build(m_colors, m_textScale);
    Q_EMIT textScaleChanged();
    Q_EMIT textChanged();
}

void Theme::setCrossFadeDuration(int ms) {
    // A negative duration becomes 0, which applyBrightness treats as an instant switch.
    m_fade.setDuration(std::max(0, ms));
}

bool Theme::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange &&
        m_mode == ThemeMode::system)
        applyBrightness(brightnessFor(ThemeMode::system, QGuiApplication::palette()));
    // Never consumes the event.
    return QObject::eventFilter(watched, event);
}

void Theme::applyBrightness(Brightness target) {
    if (target == m_brightness)
        return;
    m_brightness = target;
    // Emitted at the start of the fade, so dark and the shadows switch at once while the colours
    // still blend.
    Q_EMIT brightnessChanged();
    // Stopping first freezes m_colors at the blend currently shown before it is copied.
    m_fade.stop();
    m_fadeFrom = m_colors; // a change mid-fade continues from what is shown
    if (m_fade.duration() == 0) {
        setColors(paletteOf(target));
        return;
    }
    m_fade.start();
}

void Theme::setColors(const AppColors& colors) {
    // Skips rebuilding and signalling when a tick yields the same palette.
    if (colors == m_colors)
        return;
    m_colors = colors;
    // The control styles have no signal of their own; QML is told through colorsChanged.
    m_controls = ControlStyles::build(m_colors);
    m_text = TypeScale::build(m_colors, m_textScale);
    Q_EMIT colorsChanged();
    Q_EMIT textChanged();
}

Theme& bindTheme(QQmlEngine& engine, PreferencesController& preferences) {
    // Parented to the engine so it is deleted with it; provide runs before follow so the singleton
    // is in place before any mode is applied.
    auto* theme = new Theme(&engine);
    Theme::provide(engine, *theme);
    theme->follow(preferences);
    return *theme;
}

} // namespace pelmora
