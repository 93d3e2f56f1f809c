/*
 * Maps an engine state to the picture, hover text and toggle item the tray shows, choosing by
 * connection phase alone except while connected.
 */
#include "features/tray/tray_view.h"

#include "features/tray/tray_texts.h"

namespace pelmora {

TrayView TrayView::of(const EngineState& state) {
    const QString prefix = TrayTexts::tooltipPrefix();
    switch (state.phase()) {
    case ConnectionPhase::connected: {
        const std::optional<QString>& host = state.dohHost();
        // An absent host and an empty host both fall back to the protectionOn text; a non-empty
        // host is appended after connectedVia.
        const QString tooltip = host && !host->isEmpty()
                                    ? prefix + TrayTexts::connectedVia() + *host
                                    : prefix + TrayTexts::protectionOn();
        return {kConnectedIcon, tooltip, TrayTexts::disconnect(), true};
    }
    case ConnectionPhase::failed:
        return {kFailedIcon, prefix + TrayTexts::connectFailed(), TrayTexts::retry(), true};
    case ConnectionPhase::enrolling:
    case ConnectionPhase::awaitingPermission:
    case ConnectionPhase::starting:
        return {kOffIcon, prefix + TrayTexts::connecting(), TrayTexts::connecting(), false};
    case ConnectionPhase::stopping:
        return {kOffIcon, prefix + TrayTexts::disconnecting(), TrayTexts::disconnecting(), false};
    case ConnectionPhase::off:
        break;
    }
    // Reached for off and, since the switch has no default, for any phase not listed, which all
    // get the off view.
    return {kOffIcon, prefix + TrayTexts::off(), TrayTexts::connect(), true};
}

} // namespace pelmora
