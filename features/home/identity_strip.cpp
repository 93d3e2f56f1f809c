/*
 * Turns the registrar's state into the strip's title, subtitle and retry flag, all built from
 * HomeTexts, and decides whether the strip shows at all. Both public functions are pure, so QML's
 * HomeFormat can call them on any state record.
 */
#include "features/home/identity_strip.h"

#include "core/util/digits.h"
#include "features/home/home_texts.h"

namespace pelmora {

namespace {

QString titleFor(RegistrarPhase phase) {
    switch (phase) {
    case RegistrarPhase::idle:
        return HomeTexts::stripIdle();
    case RegistrarPhase::proving:
        return HomeTexts::stripProving();
    case RegistrarPhase::registered:
        return HomeTexts::stripRegistered();
    case RegistrarPhase::refused:
        return HomeTexts::stripRefused();
    }
    // Reached only for a phase value outside the four enumerators; it falls back to the idle
    // title.
    return HomeTexts::stripIdle();
}

QString subtitleFor(const IpRegistrarState& state) {
    // A registrar message wins over any status, even when the status holds an address.
    if (state.message())
        return *state.message();
    if (!state.status())
        return HomeTexts::stripReading();
    const IdentityStatus& status = *state.status();
    // The address the service saw this client's DNS come from is the one
    // that matters for registration; the organisation goes with it.
    const bool dnsSide = status.dnsIp().has_value();
    // The address and the organisation come from the same side. Example: dnsIp present but
    // dnsIpOrg absent gives the DNS address alone, never paired with currentIpOrg.
    const std::optional<QString> address = dnsSide ? status.dnsIp() : status.currentIp();
    const std::optional<QString> org = dnsSide ? status.dnsIpOrg() : status.currentIpOrg();
    if (!address)
        return HomeTexts::stripNoAddress();
    const QString shown = digits::toPersianDigits(*address);
    // An empty organisation is treated like an absent one, so no bare separator shows.
    if (org && !org->isEmpty())
        return HomeTexts::stripAddressOrg().arg(shown, *org);
    return shown;
}

} // namespace

IdentityStrip identityStrip(const IpRegistrarState& state) {
    IdentityStrip strip;
    strip.title = titleFor(state.phase());
    strip.subtitle = subtitleFor(state);
    // The retry flag can be true in any phase when the status says the current address is
    // registerable, not only after a refusal.
    strip.offersRetry = state.phase() == RegistrarPhase::refused ||
                        (state.status() && state.status()->currentIpIsRegisterable());
    return strip;
}

bool identityStripShown(bool connected, const IpRegistrarState& state) {
    // Example: disconnected with no status hides the strip, while a status already read keeps it
    // shown after disconnecting.
    return connected || state.status().has_value();
}

} // namespace pelmora
