#pragma once

#include "core/storage/preferences.h"
#include "ui/tokens/app_colors.h"
#include "ui/tokens/control_styles.h"
#include "ui/tokens/metrics.h"
#include "ui/tokens/type_scale.h"

#include <QObject>
#include <QPalette>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace pelmora {

class PreferencesController;

/// The theme in force: the palette, its brightness, the clamped text scale
/// and every token built from them. QML reads it as the singleton `Theme`
/// (`Theme.colors.ink`, `Theme.text.bodySmall.font`, `Theme.controls.card.fill`).
///
/// Until a mode is set the theme is dark, so a screen shown before the root
/// has chosen a palette is drawn in the dark palette. The first mode set
/// applies at once; every later change cross-fades all colours linearly over
/// `crossFadeDuration` (200 ms; 0 switches at once).
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(pelmora::AppColors colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY brightnessChanged)
    Q_PROPERTY(
        pelmora::BrightnessNs::Brightness brightness READ brightness NOTIFY brightnessChanged)
    Q_PROPERTY(qreal textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(pelmora::TypeScale text READ text NOTIFY textChanged)
    Q_PROPERTY(pelmora::ControlStyles controls READ controls NOTIFY colorsChanged)
    Q_PROPERTY(pelmora::Radii radii READ radii CONSTANT)
    Q_PROPERTY(pelmora::Spacing spacing READ spacing CONSTANT)
    Q_PROPERTY(pelmora::Shadow restingShadow READ restingShadow NOTIFY brightnessChanged)
    Q_PROPERTY(pelmora::Shadow floatingShadow READ floatingShadow NOTIFY brightnessChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    static constexpr int kCrossFadeMs = 200;

    /// No default argument on purpose: QML would construct a default-
    /// constructible singleton itself and never ask `create`.
    explicit Theme(QObject* parent);

    /// Makes `theme` the `Theme` singleton of `engine`. Call before the
    /// engine loads anything; `theme` must outlive the engine. An engine
    /// given no theme makes its own, dark one.
    static void provide(QQmlEngine& engine, Theme& theme);
    /// The singleton factory QML calls.
    static Theme* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    /// The brightness a mode stands for; `system` reads the platform
    /// palette (a light window colour means light, anything else dark).
    static Brightness brightnessFor(ThemeMode mode, const QPalette& platform);

    /// Chooses the palette by mode and keeps following the platform while
    /// the mode is `system`.
    void setMode(ThemeMode mode);
    std::optional<ThemeMode> mode() const { return m_mode; }
    /// Applies the theme mode of `preferences` now and on every change.
    void follow(PreferencesController& preferences);

    /// The user's text scale; it is clamped (see clampTextScale).
    void setSystemTextScale(qreal scale);
    void setCrossFadeDuration(int ms);

    AppColors colors() const { return m_colors; }
    Brightness brightness() const { return m_brightness; }
    bool isDark() const { return m_brightness == Brightness::Dark; }
    qreal textScale() const { return m_textScale; }
    TypeScale text() const { return m_text; }
    ControlStyles controls() const { return m_controls; }
    Radii radii() const { return {}; }
    Spacing spacing() const { return {}; }
    Shadow restingShadow() const { return Shadows::resting(m_brightness); }
    Shadow floatingShadow() const { return Shadows::floating(m_brightness); }
    QString fontFamily() const { return QString::fromLatin1(kTextFamily); }

Q_SIGNALS:
    void colorsChanged();
    void brightnessChanged();
    void textScaleChanged();
    void textChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyBrightness(Brightness target);
    void setColors(const AppColors& colors);

    std::optional<ThemeMode> m_mode;
    Brightness m_brightness = Brightness::Dark;
    AppColors m_colors = AppColors::dark();
    AppColors m_fadeFrom = AppColors::dark(); // the fade's target is the palette of m_brightness
    qreal m_textScale = 1;
    TypeScale m_text;
    ControlStyles m_controls;
    QVariantAnimation m_fade;
    bool m_watchingPlatform = false;
};

/// The program's theme: made for `engine` (its `Theme` singleton, deleted
/// with it) and following the theme mode of `preferences`. Call before the
/// engine loads the root.
Theme& bindTheme(QQmlEngine& engine, PreferencesController& preferences);

} // namespace pelmora
