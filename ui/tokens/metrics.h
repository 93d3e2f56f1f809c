#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pelmora {
namespace BrightnessNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(Brightness)

/// Which of the two palettes a theme is built from.
enum class Brightness {
    Dark,
    Light,
};
Q_ENUM_NS(Brightness)
} // namespace BrightnessNs
using BrightnessNs::Brightness;

/// Corner radii, in logical pixels.
struct Radii {
    Q_GADGET
    QML_VALUE_TYPE(radii)
    QML_UNCREATABLE("radii come from Theme.radii")
    Q_PROPERTY(int sheetTop MEMBER sheetTop CONSTANT)
    Q_PROPERTY(int card MEMBER card CONSTANT)
    Q_PROPERTY(int control MEMBER control CONSTANT)
    Q_PROPERTY(int tile MEMBER tile CONSTANT)
    Q_PROPERTY(int chip MEMBER chip CONSTANT)
public:
    /// Top corners of bottom sheets.
    int sheetTop = 24;
    /// Cards, dialogs, the navigation bar, segmented controls, skeleton blocks.
    int card = 20;
    /// Buttons and text fields.
    int control = 16;
    /// Snack bars, list tiles, inline messages, small icon plates, segments,
    /// the stale-data banner.
    int tile = 14;
    /// Chips.
    int chip = 10;
};

/// Paddings, gaps and column caps, in logical pixels.
struct Spacing {
    Q_GADGET
    QML_VALUE_TYPE(spacing)
    QML_UNCREATABLE("spacing comes from Theme.spacing")
    Q_PROPERTY(int pageHorizontal MEMBER pageHorizontal CONSTANT)
    Q_PROPERTY(int pageVertical MEMBER pageVertical CONSTANT)
    Q_PROPERTY(int listMaxWidth MEMBER listMaxWidth CONSTANT)
    Q_PROPERTY(int formMaxWidth MEMBER formMaxWidth CONSTANT)
    Q_PROPERTY(int gap2 MEMBER gap2 CONSTANT)
    Q_PROPERTY(int gap4 MEMBER gap4 CONSTANT)
    Q_PROPERTY(int gap8 MEMBER gap8 CONSTANT)
    Q_PROPERTY(int gap12 MEMBER gap12 CONSTANT)
    Q_PROPERTY(int gap16 MEMBER gap16 CONSTANT)
    Q_PROPERTY(int gap24 MEMBER gap24 CONSTANT)
    Q_PROPERTY(int cardPadding MEMBER cardPadding CONSTANT)
    Q_PROPERTY(int tileHorizontal MEMBER tileHorizontal CONSTANT)
    Q_PROPERTY(int tileVertical MEMBER tileVertical CONSTANT)
public:
    int pageHorizontal = 16;
    int pageVertical = 12;
    int listMaxWidth = 560;
    int formMaxWidth = 480;
    int gap2 = 2;
    int gap4 = 4;
    int gap8 = 8;
    int gap12 = 12;
    int gap16 = 16;
    int gap24 = 24;
    int cardPadding = 16;
    int tileHorizontal = 16;
    int tileVertical = 12;
};

/// One drop shadow.
struct Shadow {
    Q_GADGET
    QML_VALUE_TYPE(shadow)
    QML_UNCREATABLE("shadows come from Shadows or Theme")
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(qreal offsetX MEMBER offsetX CONSTANT)
    Q_PROPERTY(qreal offsetY MEMBER offsetY CONSTANT)
    Q_PROPERTY(qreal blur MEMBER blur CONSTANT)
public:
    QColor color;
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blur = 0;

    friend bool operator==(const Shadow&, const Shadow&) = default;
};

/// The two shadows of the kit, by brightness.
class Shadows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// Raised cards.
    Q_INVOKABLE static pelmora::Shadow resting(pelmora::BrightnessNs::Brightness brightness);
    /// The navigation bar.
    Q_INVOKABLE static pelmora::Shadow floating(pelmora::BrightnessNs::Brightness brightness);
};

} // namespace pelmora
