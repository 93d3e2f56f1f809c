#pragma once

#include <QMetaType>
#include <QString>

class QJsonValue;

namespace pelmora {

/// An amount of money, held in rials and shown in whole tomans (ten rials).
/// Immutable; two amounts are equal when their rials are equal.
class Money {
    Q_GADGET
    Q_PROPERTY(qint64 amountIrr READ amountIrr CONSTANT FINAL)
    Q_PROPERTY(qint64 tomans READ tomans CONSTANT FINAL)
    Q_PROPERTY(QString grouped READ grouped CONSTANT FINAL)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    // "signed" is a C++ keyword that moc does not take as a property name.
    Q_PROPERTY(QString signedText READ signedText CONSTANT FINAL)

public:
    constexpr Money() = default;
    constexpr explicit Money(qint64 amountIrr)
        : m_amountIrr(amountIrr) {}

    /// Reads an amount leniently from JSON; never fails.
    /// - null or missing: 0;
    /// - an integer: taken as is (no detour through double, so every qint64
    ///   survives);
    /// - any other number: rounded to the nearest integer, halves away from
    ///   zero; beyond the qint64 range it is clamped to the range, NaN gives 0;
    /// - anything else: its text, trimmed, parsed as a decimal integer
    ///   (ASCII digits, optional sign); 0 when that fails.
    static Money parse(const QJsonValue& value);

    constexpr qint64 amountIrr() const { return m_amountIrr; }

    /// The amount in tomans: rials / 10, rounded to the nearest integer with
    /// halves away from zero (15 rials are 2 tomans, -15 rials are -2).
    constexpr qint64 tomans() const {
        const qint64 whole = m_amountIrr / 10;
        const qint64 rest = m_amountIrr % 10;
        if (rest >= 5)
            return whole + 1;
        if (rest <= -5)
            return whole - 1;
        return whole;
    }

    /// The tomans in Persian digits grouped by three: "۱٬۰۰۰", "−۵٬۰۰۰".
    QString grouped() const;

    /// grouped() followed by " تومان".
    QString label() const;

    /// grouped() with an explicit "+" when the amount is at least one rial;
    /// zero and negative amounts are shown as grouped() is.
    QString signedText() const;

    /// "{rials} IRR" in Western digits, for logs.
    QString toString() const;

    friend constexpr bool operator==(const Money& a, const Money& b) {
        return a.m_amountIrr == b.m_amountIrr;
    }

private:
    qint64 m_amountIrr = 0;
};

} // namespace pelmora
