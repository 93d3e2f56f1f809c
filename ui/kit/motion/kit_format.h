#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pelmora {

/// The number formatting of core/util that QML needs, as the singleton
/// `KitFormat`: Persian digits, thousands grouping and tomans, each through
/// the same function the C++ side uses, so a number reads the same
/// wherever it is shown.
class KitFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit KitFormat(QObject* parent = nullptr)
        : QObject(parent) {}

    /// `text` with every ASCII digit written as the Persian digit of the
    /// same value; everything else kept.
    Q_INVOKABLE static QString persianDigits(const QString& text);

    /// `n` rounded to a whole number (halves away from zero), grouped by
    /// three with the Arabic thousands separator, in ASCII digits; a
    /// negative number starts with the minus sign.
    Q_INVOKABLE static QString thousands(double n);

    /// The whole tomans of an amount, rounded as Money rounds them (halves
    /// away from zero). `amount` is a Money or a number of rials; anything
    /// else counts as zero.
    Q_INVOKABLE static double tomans(const QVariant& amount);

    /// The label Money gives `tomans` whole tomans: the grouped number in
    /// Persian digits followed by " تومان".
    Q_INVOKABLE static QString tomanLabel(double tomans);
};

} // namespace pelmora
