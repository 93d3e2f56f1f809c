#pragma once

#include "ui/bundled_fonts.h"
#include "ui/tokens/app_colors.h"

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pelmora {

/// The narrowest and widest text scale the program renders at, whatever the
/// system asks for.
inline constexpr qreal kMinTextScale = 0.85;
inline constexpr qreal kMaxTextScale = 1.35;

/// The system text scale clamped into kMinTextScale…kMaxTextScale. A
/// missing or nonsensical factor (not a positive number) counts as 1.
qreal clampTextScale(qreal systemScale);

/// One style of the type scale, already scaled and with its colour resolved
/// against the palette in force. `font` carries family, fallbacks, size and
/// weight for a QML `font:` binding; `lineHeight` is proportional.
class TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    QML_UNCREATABLE("text styles come from Theme.text")
    Q_PROPERTY(QString family MEMBER family CONSTANT)
    Q_PROPERTY(QStringList fallbackFamilies MEMBER fallbackFamilies CONSTANT)
    Q_PROPERTY(qreal pixelSize MEMBER pixelSize CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT)
    Q_PROPERTY(pelmora::ColorRoleNs::ColorRole colorRole MEMBER colorRole CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)
public:
    QString family = QString::fromLatin1(kTextFamily);
    QStringList fallbackFamilies;
    qreal pixelSize = 14;
    int weight = QFont::Normal;
    qreal lineHeight = 1.5;
    ColorRole colorRole = ColorRole::ink;
    QColor color;

    /// The style as a font. Qt fonts take whole pixel sizes only, so a
    /// fractional size (12.5) is given in points at the primary screen's
    /// logical resolution, which renders it at exactly that many pixels.
    QFont font() const;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// The fourteen styles, scaled by a clamped text scale and coloured from
/// one palette.
class TypeScale {
    Q_GADGET
    QML_VALUE_TYPE(typeScale)
    QML_UNCREATABLE("the type scale comes from Theme.text")
    Q_PROPERTY(pelmora::TextStyle displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(pelmora::TextStyle displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(pelmora::TextStyle displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(pelmora::TextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(pelmora::TextStyle headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(pelmora::TextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(pelmora::TextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(pelmora::TextStyle titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(pelmora::TextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(pelmora::TextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(pelmora::TextStyle bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(pelmora::TextStyle labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(pelmora::TextStyle labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(pelmora::TextStyle labelSmall MEMBER labelSmall CONSTANT)
public:
    /// The scale at text scale `scale` (already clamped) in `palette`.
    static TypeScale build(const AppColors& palette, qreal scale);

    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    friend bool operator==(const TypeScale&, const TypeScale&) = default;
};

/// The monospace variant of a style, for strings read character by
/// character (addresses, wallet addresses).
class Mono : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// "monospace", then these in order where it is missing.
    static QStringList fallbackFamilies();
    /// `style` with the family "monospace" and the fallbacks; size, weight,
    /// line height and colour stay.
    Q_INVOKABLE static pelmora::TextStyle on(const pelmora::TextStyle& style);
};

} // namespace pelmora
