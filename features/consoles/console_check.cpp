/*
 * Reads a console check reply, a JSON object, through LenientJson into a ConsoleCheck, with nested
 * evidence objects as ConsoleCheckEvidence. Missing counts read 0 and missing texts read empty.
 * Fields kept as optionals (next step, note, current IP, last seen) stay unset when absent. State
 * and action names map to enums, and unknown names fall back to unknown and none.
 */
#include "features/consoles/console_check.h"

#include "core/network/lenient_json.h"

#include <QJsonArray>
#include <array>
#include <utility>

namespace pelmora {

namespace {

ConsoleCheckState stateNamed(const std::optional<QString>& name) {
    // A linear scan over six names; a missing name or one outside the table returns unknown.
    static const std::array<std::pair<QLatin1StringView, ConsoleCheckState>, 6> names{{
        {QLatin1StringView("unregistered"), ConsoleCheckState::unregistered},
        {QLatin1StringView("elsewhere"), ConsoleCheckState::elsewhere},
        {QLatin1StringView("silent"), ConsoleCheckState::silent},
        {QLatin1StringView("unserved"), ConsoleCheckState::unserved},
        {QLatin1StringView("serving"), ConsoleCheckState::serving},
        {QLatin1StringView("stalled"), ConsoleCheckState::stalled},
    }};
    for (const auto& [text, state] : names) {
        // The engaged check guards the dereference; an absent name never matches.
        if (name && *name == text)
            return state;
    }
    return ConsoleCheckState::unknown;
}

ConsoleCheckAction actionNamed(const std::optional<QString>& name) {
    // Comparing an empty optional with a string is false, so a missing action falls through to
    // none.
    if (name == QLatin1StringView("register"))
        return ConsoleCheckAction::register_;
    if (name == QLatin1StringView("services"))
        return ConsoleCheckAction::services;
    return ConsoleCheckAction::none;
}

} // namespace

ConsoleCheckEvidence::ConsoleCheckEvidence(QString domain, QString groupLabel,
                                           QString responseLabel, bool console, qint64 ageSeconds)
    : m_domain(std::move(domain))
    , m_groupLabel(std::move(groupLabel))
    , m_responseLabel(std::move(responseLabel))
    , m_console(console)
    , m_ageSeconds(ageSeconds) {}

ConsoleCheckEvidence ConsoleCheckEvidence::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    // The unused texts are read too, so a value of the wrong type there
    // still marks the reply as not what it claims to be.
    for (const char* unused : {"group", "kind", "response_type"})
        (void)json.text(QLatin1StringView(unused));
    // Any missing text becomes an empty string, and a missing age becomes 0.
    return ConsoleCheckEvidence(json.text(QLatin1StringView("domain")).value_or(QString()),
                                json.text(QLatin1StringView("group_label")).value_or(QString()),
                                json.text(QLatin1StringView("response_label")).value_or(QString()),
                                json.isTrue(QLatin1StringView("console")),
                                json.integer(QLatin1StringView("age_seconds")).value_or(0));
}

ConsoleCheck ConsoleCheck::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    Parts parts;
    parts.state = stateNamed(json.text(QLatin1StringView("state")));
    parts.title = json.text(QLatin1StringView("title")).value_or(QString());
    parts.message = json.text(QLatin1StringView("message")).value_or(QString());
    // Kept optional, unlike title and message, so an absent next step can be told apart from an
    // empty one.
    parts.nextStep = json.text(QLatin1StringView("next_step"));
    parts.action = actionNamed(json.text(QLatin1StringView("action")));
    parts.note = json.text(QLatin1StringView("note"));
    parts.windowSeconds = json.integer(QLatin1StringView("window_seconds")).value_or(0);
    parts.watching = json.texts(QLatin1StringView("watching"));
    parts.currentIp = json.text(QLatin1StringView("current_ip"));
    parts.browsingElsewhere = json.isTrue(QLatin1StringView("browsing_elsewhere"));
    parts.queries = json.integer(QLatin1StringView("queries")).value_or(0);
    // Left optional, so "never seen" is not confused with "seen 0 seconds ago".
    parts.lastSeenSeconds = json.integer(QLatin1StringView("last_seen_seconds"));
    parts.served = json.integer(QLatin1StringView("served")).value_or(0);
    const QJsonArray evidence = json.array(QLatin1StringView("evidence"));
    // Elements that are not objects are skipped. For example, [{…}, 3, {…}] yields two evidence
    // entries.
    for (const QJsonValue& element : evidence) {
        if (element.isObject())
            parts.evidence.append(ConsoleCheckEvidence::fromJson(element.toObject()));
    }
    return ConsoleCheck(std::move(parts));
}

} // namespace pelmora
