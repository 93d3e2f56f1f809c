/*
 * Holds the two fixed palettes as role-ordered tables and builds blended palettes channel by
 * channel. A palette is just a copy of one table, so equality compares all fourteen colours.
 */
#include "ui/tokens/app_colors.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

// In the order of ColorRole.
constexpr std::array<QRgb, kColorRoleCount> kDark = {
    0xFF0A0B0C, 0xFF141517, 0xFF1A1B1E, 0x14FFFFFF, kBrandGreen, 0xFF53FC18, kOnBrandGreen,
    0xFFFFFFFF, 0xFFAAAAAA, 0xFF6B6E73, 0xFF53FC18, 0xFFFBBF24,  0xFFEF4444, 0xFF3B82F6,
};
// Accent and onAccent match the dark table, so those roles stay fixed through a cross-fade.
constexpr std::array<QRgb, kColorRoleCount> kLight = {
    0xFFF6F7F5, 0xFFFFFFFF, 0xFFFFFFFF, 0x14000000, kBrandGreen, 0xFF2C7A0A, kOnBrandGreen,
    0xFF14161A, 0xFF4E545C, 0xFF868C94, 0xFF2C7A0A, 0xFFB45309,  0xFFDC2626, 0xFF1D4ED8,
};

int mixChannel(int from, int to, qreal t) {
    // Rounds to the nearest value, halves away from zero: halfway between 10 and 15 is 12.5,
    // giving 13.
    return static_cast<int>(std::lround(from + (to - from) * t));
}

} // namespace

AppColors::AppColors()
    : m_roles(kDark) {}

AppColors AppColors::dark() {
    return AppColors(kDark);
}

AppColors AppColors::light() {
    return AppColors(kLight);
}

AppColors AppColors::mix(const AppColors& from, const AppColors& to, qreal t) {
    // Clamping keeps every channel between its two ends, so results stay within 0…255 even for t
    // outside 0…1.
    t = std::clamp<qreal>(t, 0, 1);
    Roles roles{};
    for (int i = 0; i < kColorRoleCount; ++i) {
        const QRgb a = from.m_roles[i];
        const QRgb b = to.m_roles[i];
        roles[i] = qRgba(mixChannel(qRed(a), qRed(b), t), mixChannel(qGreen(a), qGreen(b), t),
                         mixChannel(qBlue(a), qBlue(b), t), mixChannel(qAlpha(a), qAlpha(b), t));
    }
    return AppColors(roles);
}

} // namespace pelmora
