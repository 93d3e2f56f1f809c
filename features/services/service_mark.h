#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace pelmora {

/// A colour as 0xAARRGGBB.
using Argb = quint32;

/// How a service or filter category is drawn when it has no picture of its
/// own: a colour (0xAARRGGBB) and either initials or a glyph (a ligature
/// name of the icon font). Immutable.
class ServiceMarkLook {
    Q_GADGET
    /// The initials; empty when a glyph is drawn.
    Q_PROPERTY(QString initials READ initials CONSTANT FINAL)
    /// The glyph's ligature name; empty when initials are drawn.
    Q_PROPERTY(QString glyph READ glyph CONSTANT FINAL)
public:
    ServiceMarkLook() = default;
    ServiceMarkLook(Argb color, QString initials, QString glyph)
        : m_color(color)
        , m_initials(std::move(initials))
        , m_glyph(std::move(glyph)) {}

    Argb color() const { return m_color; }
    const QString& initials() const { return m_initials; }
    const QString& glyph() const { return m_glyph; }

    friend bool operator==(const ServiceMarkLook&, const ServiceMarkLook&) = default;

private:
    Argb m_color = 0;
    QString m_initials;
    QString m_glyph;
};

namespace service_mark {

/// The look for a service's icon key (trimmed and lower-cased before it is
/// matched) and name: a brand key gives its colour and the key's initials;
/// a glyph key its glyph and colour; anything else a colour picked by the
/// hash of the name (of the key when the name is empty) and the name's
/// initials.
ServiceMarkLook lookFor(const std::optional<QString>& iconKey, const QString& name);

/// h = h × 31 + c over the UTF-16 code units, wrapping as a signed 32-bit
/// integer; computed in unsigned arithmetic, so it never overflows.
qint32 nameHash(const QString& text);

/// The hash colour of `text`: the list's entry at |hash| mod 8 (|hash|
/// taken in 64 bits, so the smallest 32-bit value has one).
Argb hashColor(const QString& text);

/// Up to two upper-cased initials: the first grapheme of each of the first
/// two words, or the first two graphemes of a single word; "؟" for an
/// empty text. A grapheme is never split (no half of a surrogate pair).
QString initialsOf(const QString& text);

/// The colour text or glyph is drawn in: the colour itself in the dark
/// theme; in the light theme mixed toward the page ink 0xFF14161A, by 45 %
/// when its HSL lightness is above 0.7, else by 15 %.
Argb inkFor(Argb color, bool darkTheme);

} // namespace service_mark
} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ServiceMarkLook)
