/*
 * Resolves every stock control's look against one palette. Most colours come straight from palette
 * roles. The filled button, the switch's on state and the navigation indicator use the brand-green
 * constants, so they look the same in both modes. Sizes and weights not set here keep their struct
 * defaults.
 */
#include "ui/tokens/control_styles.h"

namespace pelmora {

namespace {

// Replaces the alpha outright rather than scaling it: opacity 0.35 on an opaque colour gives alpha
// of about 89 out of 255.
QColor withOpacity(QRgb rgb, qreal opacity) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

} // namespace

ControlStyles ControlStyles::build(const AppColors& p) {
    const QColor green = QColor::fromRgba(kBrandGreen);
    const QColor onGreen = QColor::fromRgba(kOnBrandGreen);
    ControlStyles s;
    s.appBar = {.background = p.background(), .foreground = p.ink(), .titleColor = p.ink()};
    s.card = {.fill = p.surface(), .border = p.hairline()};
    s.divider = {.color = p.hairline()};
    // The disabled colours are the same green and ink at lowered opacity, not palette roles, so
    // they do not change with the mode.
    s.filledButton = {.fill = green,
                      .label = onGreen,
                      .disabledFill = withOpacity(kBrandGreen, 0.35),
                      .disabledLabel = withOpacity(kOnBrandGreen, 0.5)};
    s.textButton = {.label = p.accentInk()};
    s.outlinedButton = {.label = p.ink(), .border = p.hairline()};
    s.textField = {.fill = p.surfaceRaised(),
                   .hint = p.inkMuted(),
                   .border = p.hairline(),
                   .focusedBorder = p.accentInk(),
                   .errorBorder = p.danger(),
                   .focusedErrorBorder = p.danger()};
    s.switchControl = {.thumbOn = onGreen,
                       .thumbOff = p.inkMuted(),
                       .trackOn = green,
                       .trackOff = p.surfaceRaised(),
                       .outlineOn = green,
                       .outlineOff = p.hairline()};
    // SheetStyle defaults its radius to 0, so both sheet kinds get their radius here, each from a
    // different Radii field.
    s.bottomSheet = {.fill = p.surface(), .radius = Radii{}.sheetTop};
    s.dialog = {.fill = p.surface(), .radius = Radii{}.card};
    s.navigationBar = {.fill = p.surface(),
                       .indicator = withOpacity(kBrandGreen, 0.15),
                       .label = p.inkSecondary()};
    s.snackBar = {.fill = p.surfaceRaised(), .text = p.ink()};
    s.progress = {.color = p.accentInk(), .linearTrack = p.surfaceRaised()};
    s.chip = {.fill = p.surfaceRaised(), .border = p.hairline(), .label = p.inkSecondary()};
    s.listTile = {.icon = p.inkSecondary(), .text = p.ink()};
    return s;
}

} // namespace pelmora
