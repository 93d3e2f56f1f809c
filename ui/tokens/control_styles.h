/*
 * Declares one value type per stock control, each exposing its fields to QML as read-only
 * properties, plus ControlStyles, which groups them. Non-colour fields carry their defaults in
 * these declarations. ControlStyles::build() sets the colours and the sheet radii. Until it does,
 * the colours are default-constructed QColors, which are invalid.
 */
#pragma once

#include "ui/tokens/app_colors.h"
#include "ui/tokens/metrics.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The look of the stock controls, one record per control, resolved against
// one palette. Sizes are logical pixels, weights are font weights (400…700);
// corner radii are those of Radii.

namespace pelmora {

// CONSTANT properties give QML no change signal for a single field; a different look has to be
// supplied as a new struct.
struct AppBarStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(int elevation MEMBER elevation CONSTANT)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int titleWeight MEMBER titleWeight CONSTANT)
    Q_PROPERTY(QColor titleColor MEMBER titleColor CONSTANT)
public:
    // These stay invalid until build() fills them from the palette's background and ink.
    QColor background, foreground;
    int elevation = 0;
    bool centerTitle = true;
    // Title defaults: size 17 at weight 600.
    int titleSize = 17, titleWeight = 600;
    QColor titleColor;
};

struct CardStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT)
public:
    QColor fill;
    // A temporary Radii is built only to read its default member value, so the card radius follows
    // whatever Radii sets.
    int radius = Radii{}.card;
    QColor border;
    // A qreal, so a border can be fractional, as the text field's 1.5 shows.
    qreal borderWidth = 1;
};

struct DividerStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(int thickness MEMBER thickness CONSTANT)
    Q_PROPERTY(int space MEMBER space CONSTANT)
public:
    QColor color;
    // Both default to 1; build() sets only the colour.
    int thickness = 1, space = 1;
};

struct FilledButtonStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor label MEMBER label CONSTANT)
    Q_PROPERTY(QColor disabledFill MEMBER disabledFill CONSTANT)
    Q_PROPERTY(QColor disabledLabel MEMBER disabledLabel CONSTANT)
    Q_PROPERTY(int minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(int labelWeight MEMBER labelWeight CONSTANT)
public:
    QColor fill, label, disabledFill, disabledLabel;
    // Shares the 52 px minimum height, control radius and size-15 label with the outlined button;
    // only the label weight differs: 700 here, 600 there.
    int minimumHeight = 52, radius = Radii{}.control, labelSize = 15, labelWeight = 700;
};

struct TextButtonStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor label MEMBER label CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(int labelWeight MEMBER labelWeight CONSTANT)
public:
    QColor label;
    // Smaller and lighter than the filled button's label: 14 at 600 against 15 at 700.
    int labelSize = 14, labelWeight = 600;
};

struct OutlinedButtonStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor label MEMBER label CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(int minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(int labelWeight MEMBER labelWeight CONSTANT)
public:
    QColor label, border;
    qreal borderWidth = 1;
    int minimumHeight = 52, radius = Radii{}.control, labelSize = 15, labelWeight = 600;
};

struct TextFieldStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(int padding MEMBER padding CONSTANT)
    Q_PROPERTY(QColor hint MEMBER hint CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(QColor focusedBorder MEMBER focusedBorder CONSTANT)
    Q_PROPERTY(qreal focusedBorderWidth MEMBER focusedBorderWidth CONSTANT)
    Q_PROPERTY(QColor errorBorder MEMBER errorBorder CONSTANT)
    Q_PROPERTY(qreal errorBorderWidth MEMBER errorBorderWidth CONSTANT)
    Q_PROPERTY(QColor focusedErrorBorder MEMBER focusedErrorBorder CONSTANT)
    Q_PROPERTY(qreal focusedErrorBorderWidth MEMBER focusedErrorBorderWidth CONSTANT)
public:
    QColor fill;
    // The padding is left at 16 by build(), which sets only the colours.
    int padding = 16;
    QColor hint;
    int radius = Radii{}.control;
    QColor border;
    qreal borderWidth = 1;
    QColor focusedBorder;
    // A focused border is half a pixel wider than a resting one (1.5 against 1), with or without
    // an error.
    qreal focusedBorderWidth = 1.5;
    QColor errorBorder;
    qreal errorBorderWidth = 1;
    QColor focusedErrorBorder;
    qreal focusedErrorBorderWidth = 1.5;
};

struct SwitchStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor thumbOn MEMBER thumbOn CONSTANT)
    Q_PROPERTY(QColor thumbOff MEMBER thumbOff CONSTANT)
    Q_PROPERTY(QColor trackOn MEMBER trackOn CONSTANT)
    Q_PROPERTY(QColor trackOff MEMBER trackOff CONSTANT)
    Q_PROPERTY(QColor outlineOn MEMBER outlineOn CONSTANT)
    Q_PROPERTY(QColor outlineOff MEMBER outlineOff CONSTANT)
public:
    // No defaults here: build() sets every colour, taking the on states from the brand green and
    // its ink and the off states from palette roles.
    QColor thumbOn, thumbOff, trackOn, trackOff, outlineOn, outlineOff;
};

/// Bottom sheets (top corners rounded, bottom corners square) and dialogs.
struct SheetStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
public:
    QColor fill;
    // Zero unless build() sets it: the bottom sheet takes Radii's sheetTop and the dialog Radii's
    // card, since one struct serves both.
    int radius = 0;
};

struct NavigationBarStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor indicator MEMBER indicator CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(QColor label MEMBER label CONSTANT)
public:
    QColor fill, indicator;
    // At 11, the smallest text size among these styles.
    int labelSize = 11;
    QColor label;
};

struct SnackBarStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
public:
    QColor fill, text;
    // Snack bars and list tiles both take Radii's tile radius.
    int radius = Radii{}.tile;
};

struct ProgressStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QColor linearTrack MEMBER linearTrack CONSTANT)
public:
    QColor color, linearTrack;
};

struct ChipStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(QColor label MEMBER label CONSTANT)
public:
    QColor fill, border;
    qreal borderWidth = 1;
    // The chip is the only control that takes Radii's chip radius; its label is 12.
    int radius = Radii{}.chip, labelSize = 12;
    QColor label;
};

struct ListTileStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(QColor icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
public:
    // The radius is the only non-colour field; build() sets the icon and text colours.
    int radius = Radii{}.tile;
    QColor icon, text;
};

/// Every stock control's look in one palette.
struct ControlStyles {
    // The property types are written with the pelmora namespace so the meta-object system can
    // match them to the registered gadget types when QML reads them.
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(pelmora::AppBarStyle appBar MEMBER appBar CONSTANT)
    Q_PROPERTY(pelmora::CardStyle card MEMBER card CONSTANT)
    Q_PROPERTY(pelmora::DividerStyle divider MEMBER divider CONSTANT)
    Q_PROPERTY(pelmora::FilledButtonStyle filledButton MEMBER filledButton CONSTANT)
    Q_PROPERTY(pelmora::TextButtonStyle textButton MEMBER textButton CONSTANT)
    Q_PROPERTY(pelmora::OutlinedButtonStyle outlinedButton MEMBER outlinedButton CONSTANT)
    Q_PROPERTY(pelmora::TextFieldStyle textField MEMBER textField CONSTANT)
    Q_PROPERTY(pelmora::SwitchStyle switchControl MEMBER switchControl CONSTANT)
    Q_PROPERTY(pelmora::SheetStyle bottomSheet MEMBER bottomSheet CONSTANT)
    Q_PROPERTY(pelmora::SheetStyle dialog MEMBER dialog CONSTANT)
    Q_PROPERTY(pelmora::NavigationBarStyle navigationBar MEMBER navigationBar CONSTANT)
    Q_PROPERTY(pelmora::SnackBarStyle snackBar MEMBER snackBar CONSTANT)
    Q_PROPERTY(pelmora::ProgressStyle progress MEMBER progress CONSTANT)
    Q_PROPERTY(pelmora::ChipStyle chip MEMBER chip CONSTANT)
    Q_PROPERTY(pelmora::ListTileStyle listTile MEMBER listTile CONSTANT)
public:
    // Takes every colour from `palette` except the brand-green ones; a palette from AppColors::mix
    // works as well as dark() or light().
    static ControlStyles build(const AppColors& palette);

    AppBarStyle appBar;
    CardStyle card;
    DividerStyle divider;
    FilledButtonStyle filledButton;
    TextButtonStyle textButton;
    OutlinedButtonStyle outlinedButton;
    TextFieldStyle textField;
    // `switch` is a C++ keyword, so the member and its QML property are named switchControl.
    SwitchStyle switchControl;
    // Both sheet kinds get the surface fill; only the radius that build() gives them tells them
    // apart.
    SheetStyle bottomSheet;
    SheetStyle dialog;
    NavigationBarStyle navigationBar;
    SnackBarStyle snackBar;
    ProgressStyle progress;
    ChipStyle chip;
    ListTileStyle listTile;
};

} // namespace pelmora
