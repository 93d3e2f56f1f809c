/*
 * Turns a palette and a clamped text scale into the fourteen text styles, each with a scaled size,
 * a weight, a line height and a colour resolved from its role. clampTextScale bounds the user's
 * factor before Theme passes it to build, TextStyle::font converts a style into a QFont, and Mono
 * copies a style onto a monospace family.
 */
#include "ui/tokens/type_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace pelmora {

qreal clampTextScale(qreal systemScale) {
    // NaN, infinity, zero and negative values give 1; in range, 2.0 becomes 1.35 and 0.5 becomes
    // 0.85.
    if (!std::isfinite(systemScale) || systemScale <= 0)
        return 1;
    return std::clamp(systemScale, kMinTextScale, kMaxTextScale);
}

QFont TextStyle::font() const {
    QFont f;
    QStringList families{family};
    families += fallbackFamilies;
    f.setFamilies(families);
    f.setWeight(static_cast<QFont::Weight>(weight));
    // At scale 1, bodyMedium's 14 becomes 14 px; at 1.35 it becomes 18.9, which goes to points:
    // 18.9 × 72 / 96 = 14.175 pt at 96 dpi.
    if (pixelSize == std::floor(pixelSize)) {
        f.setPixelSize(static_cast<int>(pixelSize));
    } else {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen, 96 dpi is assumed.
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        f.setPointSizeF(pixelSize * 72.0 / dpi);
    }
    return f;
}

namespace {

TextStyle style(const AppColors& palette, qreal scale, qreal size, int weight,
                ColorRole role = ColorRole::ink, qreal lineHeight = 1.5) {
    TextStyle s;
    s.pixelSize = size * scale;
    s.weight = weight;
    s.lineHeight = lineHeight;
    s.colorRole = role;
    // The colour is fixed here, so a palette change needs a new build, which Theme::setColors
    // does.
    s.color = palette.color(role);
    return s;
}

} // namespace

TypeScale TypeScale::build(const AppColors& p, qreal k) {
    TypeScale t;
    // Unless given, the role is ink and the line height 1.5; only bodySmall and labelSmall differ.
    t.displayLarge = style(p, k, 30, 700);
    t.displayMedium = style(p, k, 26, 700);
    t.displaySmall = style(p, k, 22, 700);
    t.headlineMedium = style(p, k, 19, 600);
    t.headlineSmall = style(p, k, 17, 600);
    t.titleLarge = style(p, k, 16, 600);
    t.titleMedium = style(p, k, 15, 600);
    t.titleSmall = style(p, k, 14, 500);
    t.bodyLarge = style(p, k, 15, 400);
    t.bodyMedium = style(p, k, 14, 400);
    t.bodySmall = style(p, k, 12.5, 400, ColorRole::inkSecondary);
    t.labelLarge = style(p, k, 14, 600);
    t.labelMedium = style(p, k, 12, 500);
    t.labelSmall = style(p, k, 11.5, 400, ColorRole::inkMuted, 1.4);
    return t;
}

QStringList Mono::fallbackFamilies() {
    return {QStringLiteral("Consolas"), QStringLiteral("Courier New"),
            QStringLiteral("Roboto Mono"), QStringLiteral("DejaVu Sans Mono")};
}

TextStyle Mono::on(const TextStyle& style) {
    // The copy keeps size, weight, line height and colour; only the family and fallbacks are
    // replaced.
    TextStyle mono = style;
    mono.family = QStringLiteral("monospace");
    mono.fallbackFamilies = fallbackFamilies();
    return mono;
}

} // namespace pelmora
