/*
 * Picks how a service is drawn when it has no picture of its own. lookFor normalises the icon key,
 * then tries the brand table and the glyph table. Otherwise it takes a colour from nameHash
 * through hashColor and initials from initialsOf. inkFor adjusts any of these colours for the
 * light theme, using mixed and lightness. Each table is built once, on first use.
 */
#include "features/services/service_mark.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pelmora::service_mark {

namespace {

// A glyph table entry: the font ligature to draw and its colour.
struct Glyph {
    QString name;
    Argb color;
};

// lookFor trims and lower-cases the icon key before the lookup, so every key here is stored in
// lower case.
const QHash<QString, Argb>& brandColors() {
    static const QHash<QString, Argb> colors{
        {QStringLiteral("google"), 0xFF4285F4},      {QStringLiteral("microsoft"), 0xFF00A4EF},
        {QStringLiteral("apple"), 0xFFD1D5DB},       {QStringLiteral("amazon"), 0xFFFF9900},
        {QStringLiteral("github"), 0xFFD1D5DB},      {QStringLiteral("gitlab"), 0xFFFC6D26},
        {QStringLiteral("discord"), 0xFF5865F2},     {QStringLiteral("xbox"), 0xFF107C10},
        {QStringLiteral("playstation"), 0xFF0070D1}, {QStringLiteral("steam"), 0xFF66C0F4},
        {QStringLiteral("netflix"), 0xFFE50914},     {QStringLiteral("spotify"), 0xFF1DB954},
        {QStringLiteral("openai"), 0xFF10A37F},      {QStringLiteral("twitch"), 0xFF9146FF},
        {QStringLiteral("youtube"), 0xFFFF0000},     {QStringLiteral("telegram"), 0xFF26A5E4},
        {QStringLiteral("whatsapp"), 0xFF25D366},    {QStringLiteral("instagram"), 0xFFE4405F},
        {QStringLiteral("twitter"), 0xFFD1D5DB},     {QStringLiteral("linkedin"), 0xFF0A66C2},
        {QStringLiteral("reddit"), 0xFFFF4500},      {QStringLiteral("docker"), 0xFF2496ED},
        {QStringLiteral("cloudflare"), 0xFFF38020},
    };
    return colors;
}

// The glyphs are ligature names of the bundled icon font.
const QHash<QString, Glyph>& glyphs() {
    // Several keys may share one ligature, as share and social do.
    static const QHash<QString, Glyph> table{
        {QStringLiteral("cloud"), {QStringLiteral("cloud"), 0xFF60A5FA}},
        {QStringLiteral("share"), {QStringLiteral("group"), 0xFFF472B6}},
        {QStringLiteral("social"), {QStringLiteral("group"), 0xFFF472B6}},
        {QStringLiteral("gamepad"), {QStringLiteral("sports_esports"), 0xFFA78BFA}},
        {QStringLiteral("crosshair"), {QStringLiteral("my_location"), 0xFFFB923C}},
        {QStringLiteral("sparkles"), {QStringLiteral("auto_awesome"), 0xFFC084FC}},
        {QStringLiteral("play"), {QStringLiteral("play_circle"), 0xFFF87171}},
        {QStringLiteral("tv"), {QStringLiteral("tv"), 0xFF38BDF8}},
        {QStringLiteral("mic"), {QStringLiteral("mic"), 0xFFFBBF24}},
        {QStringLiteral("terminal"), {QStringLiteral("terminal"), 0xFF34D399}},
        {QStringLiteral("coins"), {QStringLiteral("savings"), 0xFFFBBF24}},
        {QStringLiteral("flag"), {QStringLiteral("flag"), 0xFF53FC18}},
        {QStringLiteral("shield"), {QStringLiteral("verified_user"), 0xFF53FC18}},
        {QStringLiteral("global"), {QStringLiteral("public"), 0xFF94A3B8}},
    };
    return table;
}

// hashColor indexes this list, and its size of 8 is the modulus, so resizing it reshuffles every
// fallback colour.
constexpr std::array<Argb, 8> hashColors{0xFFF472B6, 0xFFA78BFA, 0xFF60A5FA, 0xFF34D399,
                                         0xFFFBBF24, 0xFFFB923C, 0xFFF87171, 0xFF22D3EE};

/// The first `count` graphemes of `text`.
QString firstGraphemes(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        // toNextBoundary returns -1 past the end, so a text shorter than count comes back whole.
        // Boundaries fall only between graphemes, so a combining sequence is never cut.
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

int channel(Argb color, int shift) {
    // Extracts one 8-bit channel: shift 16 is red, 8 green and 0 blue.
    return int((color >> shift) & 0xFFu);
}

/// Each colour channel moved `amount` of the way toward `to`; alpha kept.
Argb mixed(Argb from, Argb to, double amount) {
    Argb out = from & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const double a = channel(from, shift);
        const double b = channel(to, shift);
        // Each channel is rounded: for example, 200 moved 0.15 of the way toward 20 gives 200 − 27
        // = 173.
        out |= Argb(std::lround(a + (b - a) * amount)) << shift;
    }
    return out;
}

/// The HSL lightness, from 0 to 1.
double lightness(Argb color) {
    const int r = channel(color, 16);
    const int g = channel(color, 8);
    const int b = channel(color, 0);
    // For example, channels with a maximum of 230 and a minimum of 200 give (230 + 200) / 2 / 255
    // ≈ 0.84.
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2.0 / 255.0;
}

} // namespace

qint32 nameHash(const QString& text) {
    std::uint32_t h = 0;
    // For "ab": 0 × 31 + 97 = 97, then 97 × 31 + 98 = 3105.
    for (const QChar unit : text)
        h = h * 31u + unit.unicode();
    return static_cast<qint32>(h);
}

Argb hashColor(const QString& text) {
    const qint64 magnitude = std::llabs(qint64(nameHash(text)));
    // 3105 mod 8 is 1, so "ab" takes the second colour.
    return hashColors.at(std::size_t(magnitude % qint64(hashColors.size())));
}

QString initialsOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("؟");
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // The text was trimmed before the split, so no empty word leads or trails. "hello world" gives
    // HW, and "netflix" gives NE.
    const QStringList words = trimmed.split(whiteSpace);
    QString initials;
    if (words.size() >= 2 && !words.at(0).isEmpty() && !words.at(1).isEmpty())
        initials = firstGraphemes(words.at(0), 1) + firstGraphemes(words.at(1), 1);
    else
        initials = firstGraphemes(trimmed, 2);
    // toUpper leaves scripts without case, such as Persian, unchanged.
    return initials.toUpper();
}

ServiceMarkLook lookFor(const std::optional<QString>& iconKey, const QString& name) {
    const QString key = iconKey.value_or(QString()).trimmed().toLower();
    const auto brand = brandColors().constFind(key);
    if (brand != brandColors().constEnd())
        return ServiceMarkLook(*brand, initialsOf(key), QString());
    const auto glyph = glyphs().constFind(key);
    if (glyph != glyphs().constEnd())
        return ServiceMarkLook(glyph->color, QString(), glyph->name);
    // A missing or unknown key ends here. An empty name takes its colour from the key, but its
    // initials still come from the empty name.
    return ServiceMarkLook(hashColor(name.isEmpty() ? key : name), initialsOf(name), QString());
}

Argb inkFor(Argb color, bool darkTheme) {
    if (darkTheme)
        return color;
    constexpr Argb pageInk = 0xFF14161A;
    // A lighter colour gets the stronger pull toward the dark ink: lightness 0.84 is mixed by
    // 0.45, while 0.5 is mixed by 0.15.
    return mixed(color, pageInk, lightness(color) > 0.7 ? 0.45 : 0.15);
}

} // namespace pelmora::service_mark
