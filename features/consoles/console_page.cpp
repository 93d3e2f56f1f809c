/*
 * Turns the console set-up and the live check result into immutable view values for QML, and sorts
 * the current network from the identity status. ConsoleSetupPage::of picks one device and builds
 * its chips and numbered steps. ConsoleCheckPage::of maps the verdict to an icon and tone, then
 * builds the figures, the evidence rows and the action button. Absent optional texts become an
 * invalid QVariant. Lists go to QML as QVariantList through variants.
 */
#include "features/consoles/console_page.h"

#include "core/util/digits.h"
#include "features/consoles/console_wording.h"
#include "features/consoles/consoles_texts.h"

namespace pelmora {

namespace {

// An empty optional gives an invalid QVariant, which QML sees as undefined, so the view can test
// note and nextStep for presence.
QVariant orUndefined(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

// Wraps each gadget in its own QVariant so QML gets a list of objects with properties. T must be
// declared with Q_DECLARE_METATYPE, as the header does for chips, steps, figures and evidence
// rows.
template <typename T> QVariantList variants(const QList<T>& values) {
    QVariantList list;
    list.reserve(values.size());
    for (const T& value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

QString persianNumber(qint64 n) {
    return digits::toPersianDigits(QString::number(n));
}

/// The icon and colour of each verdict.
struct Verdict {
    const char* icon;
    ConsoleTone tone;
};

// unregistered and unknown both fall through to the help icon with the muted tone. For
// unregistered the card is hidden anyway, because m_shown is false.
Verdict verdictOf(ConsoleCheckState state) {
    switch (state) {
    case ConsoleCheckState::elsewhere:
        return {"alt_route", ConsoleTone::info};
    case ConsoleCheckState::silent:
        return {"wifi_off", ConsoleTone::warning};
    case ConsoleCheckState::unserved:
        return {"error", ConsoleTone::warning};
    case ConsoleCheckState::serving:
        return {"verified", ConsoleTone::good};
    case ConsoleCheckState::stalled:
        return {"monitor_heart", ConsoleTone::muted};
    case ConsoleCheckState::unregistered:
    case ConsoleCheckState::unknown:
        break;
    }
    return {"help", ConsoleTone::muted};
}

} // namespace

// The order of tests matters. A CGNAT block reason wins over registration, so a registered address
// behind CGNAT still gives behindCgnat. Dual stack counts as registered even when the current
// address is not.
ConsoleNetwork consoleNetworkOf(const std::optional<IdentityStatus>& status) {
    if (!status)
        return ConsoleNetwork::unknown;
    if (status->currentIpBlockReason() == IpBlockReason::cgnat)
        return ConsoleNetwork::behindCgnat;
    if (status->currentIpRegistered() || status->dualStack())
        return ConsoleNetwork::registered;
    return ConsoleNetwork::unregistered;
}

// The service's warning is used only when a status exists and carries one; otherwise the text
// comes from ConsolesTexts.
QString unregisteredText(const std::optional<IdentityStatus>& status) {
    if (status && status->currentIpWarning())
        return *status->currentIpWarning();
    return ConsolesTexts::unregisteredText();
}

// The number is kept as text, so step 1 reads "1". The direction is worked out once from the
// step's text.
ConsoleStep::ConsoleStep(int number, QString text)
    : m_number(QString::number(number))
    , m_text(std::move(text))
    , m_rightToLeft(ConsoleWording::stepIsRightToLeft(m_text)) {}

ConsoleSetupPage ConsoleSetupPage::of(const ConsoleSetup& setup,
                                      const std::optional<QString>& selectedId) {
    // If selectedId matches no device, the first device is shown. An empty set-up gives the empty
    // device, which has no steps and accepts a second address.
    const ConsoleDevice device = setup.deviceOrFirst(selectedId);
    ConsoleSetupPage page;
    page.m_primaryDns = setup.primaryDns();
    page.m_secondaryDns = setup.secondaryDns();
    page.m_acceptsSecondary = device.acceptsSecondary();
    if (!device.acceptsSecondary())
        page.m_oneFieldText = ConsolesTexts::oneField().arg(device.name());
    // The chip of the device shown is the selected one, also when the
    // selection fell back to the first device.
    bool marked = false;
    for (const ConsoleDevice& each : setup.devices()) {
        // Only the first device equal to the shown one is marked, so at most one chip is ever
        // selected, even if two devices compare equal.
        const bool selected = !marked && each == device;
        marked = marked || selected;
        page.m_chips.append(ConsoleChip(each.id(), each.name(), selected));
    }
    page.m_stepsTitle = ConsolesTexts::stepsTitle().arg(device.name());
    // Steps are numbered from 1, so the third entry becomes step "3".
    for (int i = 0; i < device.steps().size(); ++i)
        page.m_steps.append(ConsoleStep(i + 1, device.steps().at(i)));
    page.m_note = device.qmlNote();
    page.m_generalNotes = setup.generalNotes();
    page.m_cgnatTitle = setup.cgnat().title();
    page.m_cgnatMessage = setup.cgnat().message();
    return page;
}

QVariantList ConsoleSetupPage::qmlChips() const {
    return variants(m_chips);
}

QVariantList ConsoleSetupPage::qmlSteps() const {
    return variants(m_steps);
}

ConsoleEvidenceRow ConsoleEvidenceRow::of(const ConsoleCheckEvidence& evidence) {
    ConsoleEvidenceRow row;
    row.m_domain = evidence.domain();
    row.m_detail = evidence.groupLabel() + QStringLiteral(" — ") + evidence.responseLabel();
    row.m_age = ConsoleWording::ageText(evidence.ageSeconds());
    row.m_console = evidence.console();
    return row;
}

ConsoleCheckPage ConsoleCheckPage::of(const ConsoleCheck& check) {
    ConsoleCheckPage page;
    // unregistered hides the whole card, and only serving is highlighted.
    page.m_shown = check.state() != ConsoleCheckState::unregistered;
    page.m_highlighted = check.state() == ConsoleCheckState::serving;
    const Verdict verdict = verdictOf(check.state());
    page.m_icon = QString::fromLatin1(verdict.icon);
    page.m_tone = verdict.tone;
    page.m_title = check.title();
    page.m_message = check.message();
    page.m_note = orUndefined(check.note());
    page.m_browsingElsewhere = check.browsingElsewhere();
    page.m_watchingText = check.watching().join(QStringLiteral("، "));
    page.m_currentIpText = check.currentIp().value_or(ConsolesTexts::noAddress());
    page.m_nextStep = orUndefined(check.nextStep());
    // The figures come in a fixed order: requests in the window, then served, then last seen when
    // known. The first label takes the window length in minutes, written in Persian digits.
    page.m_figures.append(ConsoleFigure(ConsolesTexts::queriesLabel().arg(persianNumber(
                                            ConsoleWording::windowMinutes(check.windowSeconds()))),
                                        persianNumber(check.queries()), false));
    // The served value shows in the good colour from one answered request up: 0 stays plain, 1 is
    // good.
    page.m_figures.append(ConsoleFigure(ConsolesTexts::servedLabel(), persianNumber(check.served()),
                                        check.served() >= 1));
    // Without lastSeenSeconds this figure is left out, so the list has two figures instead of
    // three.
    if (check.lastSeenSeconds()) {
        page.m_figures.append(ConsoleFigure(ConsolesTexts::lastSeenLabel(),
                                            ConsoleWording::ageText(check.lastSeenSeconds()),
                                            false));
    }
    for (const ConsoleCheckEvidence& evidence : check.evidence())
        page.m_evidence.append(ConsoleEvidenceRow::of(evidence));
    // none leaves the label, icon and route empty, which the view reads as no button.
    switch (check.action()) {
    case ConsoleCheckAction::register_:
        page.m_actionLabel = ConsolesTexts::registerAction();
        page.m_actionIcon = QStringLiteral("wifi");
        page.m_actionRoute = QStringLiteral("/account/addresses");
        break;
    case ConsoleCheckAction::services:
        page.m_actionLabel = ConsolesTexts::servicesAction();
        page.m_actionIcon = QStringLiteral("apps");
        page.m_actionRoute = QStringLiteral("/services");
        break;
    case ConsoleCheckAction::none:
        break;
    }
    return page;
}

QVariantList ConsoleCheckPage::qmlFigures() const {
    return variants(m_figures);
}

QVariantList ConsoleCheckPage::qmlEvidence() const {
    return variants(m_evidence);
}

} // namespace pelmora
