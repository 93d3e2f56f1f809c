/*
 * Maps the engine's connection phases and faults to enumeration names for the support report and
 * to Persian labels for the diagnostics card. Phases arrive as plain positions checked against
 * kPhaseCount, so kPhaseNames and the switch in phaseLabel each hold their own copy of the
 * engine's order and must change together with it. Faults go through Qt's meta-enum, which also
 * decides which integers faultAt accepts.
 */
#include "features/settings/diagnostics_labels.h"

#include "features/settings/settings_texts.h"

#include <QMetaEnum>
#include <array>

namespace pelmora::DiagnosticsLabels {

namespace {
// Index equals phase position, and the array's size comes from kPhaseCount, so the count and this
// list must grow together.
constexpr std::array<const char*, kPhaseCount> kPhaseNames{
    "off", "enrolling", "awaitingPermission", "starting", "connected", "stopping", "failed"};
} // namespace

std::optional<QString> phaseName(int position) {
    // Rejects negatives and anything past the last phase before indexing; with seven phases,
    // position 7 gives none.
    if (position < 0 || position >= kPhaseCount)
        return std::nullopt;
    return QString::fromLatin1(kPhaseNames[size_t(position)]);
}

QString phaseLabel(int position) {
    // Cases follow the same position order as kPhaseNames; any other position, negatives included,
    // yields an empty string.
    switch (position) {
    case 0:
        return SettingsTexts::phaseOff();
    case 1:
        return SettingsTexts::phaseEnrolling();
    case 2:
        return SettingsTexts::phaseAwaitingPermission();
    case 3:
        return SettingsTexts::phaseStarting();
    case 4:
        return SettingsTexts::phaseConnected();
    case 5:
        return SettingsTexts::phaseStopping();
    case 6:
        return SettingsTexts::phaseFailed();
    default:
        return {};
    }
}

QString faultName(EngineFault fault) {
    // For a value outside the enumeration valueToKey gives a null pointer, which becomes an empty
    // string.
    return QString::fromLatin1(QMetaEnum::fromType<EngineFault>().valueToKey(int(fault)));
}

QString faultLabel(EngineFault fault) {
    switch (fault) {
    case EngineFault::permissionRefused:
        return SettingsTexts::faultPermissionRefused();
    case EngineFault::notEnrolled:
        return SettingsTexts::faultNotEnrolled();
    case EngineFault::tokenRejected:
        return SettingsTexts::faultTokenRejected();
    case EngineFault::resolverUnreachable:
        return SettingsTexts::faultResolverUnreachable();
    case EngineFault::portInUse:
        return SettingsTexts::faultPortInUse();
    case EngineFault::needsAdministrator:
        return SettingsTexts::faultNeedsAdministrator();
    case EngineFault::noNetworkInterface:
        return SettingsTexts::faultNoNetworkInterface();
    case EngineFault::unknown:
        return SettingsTexts::faultUnknown();
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an unchecked
    // integer; it gets the unknown label.
    return SettingsTexts::faultUnknown();
}

std::optional<EngineFault> faultAt(int value) {
    // The meta-enum serves as the list of valid values, so an enumerator added to EngineFault is
    // accepted here with no change.
    if (!QMetaEnum::fromType<EngineFault>().valueToKey(value))
        return std::nullopt;
    return EngineFault(value);
}

} // namespace pelmora::DiagnosticsLabels
