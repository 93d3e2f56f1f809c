#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <array>

namespace pelmora {
namespace ColorRoleNs {
Q_NAMESPACE

/// The fourteen colour roles every screen takes its colours from.
enum class ColorRole {
    background,
    surface,
    surfaceRaised,
    hairline,
    accent,
    accentInk,
    onAccent,
    ink,
    inkSecondary,
    inkMuted,
    good,
    warning,
    danger,
    info,
};
Q_ENUM_NS(ColorRole)
} // namespace ColorRoleNs
using ColorRoleNs::ColorRole;

inline constexpr int kColorRoleCount = 14;

/// The brand green as a fill and its ink on a green fill; the same in both
/// palettes.
inline constexpr QRgb kBrandGreen = 0xFF53FC18;
inline constexpr QRgb kOnBrandGreen = 0xFF071000;

/// One palette: a colour for every role. Immutable; the two palettes of the
/// program are `dark()` and `light()`.
class AppColors {
    Q_GADGET
    QML_VALUE_TYPE(appColors)
    QML_UNCREATABLE("palettes come from Theme.colors")
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor surfaceRaised READ surfaceRaised CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentInk READ accentInk CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor inkSecondary READ inkSecondary CONSTANT)
    Q_PROPERTY(QColor inkMuted READ inkMuted CONSTANT)
    Q_PROPERTY(QColor good READ good CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor info READ info CONSTANT)
public:
    /// The dark palette, also the one in force before a mode is chosen.
    AppColors();

    static AppColors dark();
    static AppColors light();
    /// The palette a fraction `t` (0…1) of the way from `from` to `to`,
    /// every channel of every role interpolated linearly. Used while the
    /// theme cross-fades.
    static AppColors mix(const AppColors& from, const AppColors& to, qreal t);

    QRgb rgba(ColorRole role) const { return m_roles[static_cast<int>(role)]; }
    QColor color(ColorRole role) const { return QColor::fromRgba(rgba(role)); }

    QColor background() const { return color(ColorRole::background); }
    QColor surface() const { return color(ColorRole::surface); }
    QColor surfaceRaised() const { return color(ColorRole::surfaceRaised); }
    QColor hairline() const { return color(ColorRole::hairline); }
    QColor accent() const { return color(ColorRole::accent); }
    QColor accentInk() const { return color(ColorRole::accentInk); }
    QColor onAccent() const { return color(ColorRole::onAccent); }
    QColor ink() const { return color(ColorRole::ink); }
    QColor inkSecondary() const { return color(ColorRole::inkSecondary); }
    QColor inkMuted() const { return color(ColorRole::inkMuted); }
    QColor good() const { return color(ColorRole::good); }
    QColor warning() const { return color(ColorRole::warning); }
    QColor danger() const { return color(ColorRole::danger); }
    QColor info() const { return color(ColorRole::info); }

    friend bool operator==(const AppColors&, const AppColors&) = default;

private:
    using Roles = std::array<QRgb, kColorRoleCount>;
    explicit AppColors(const Roles& roles)
        : m_roles(roles) {}

    Roles m_roles;
};

} // namespace pelmora
