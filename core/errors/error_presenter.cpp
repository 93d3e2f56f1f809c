/*
 * Turns the core's failures into the words the user sees: a failed API call, a connection fault of
 * the engine, and the program found holding the DNS port. Each function only chooses one of the
 * fixed texts in ErrorTexts and fills its placeholder where it has one, so every wording stays in
 * one place. presentError hands plain status failures to statusText.
 */
#include "core/errors/error_presenter.h"

#include "core/errors/error_texts.h"
#include "core/network/api_exception.h"
#include "platform/port_holder/port_holder.h"

#include <algorithm>

namespace pelmora {
namespace {
// Statuses with their own text are matched first, then the rest by range: for example 400 or 409
// give the request-failed text, 502 the server-unavailable text, and no status at all the unknown
// text.
QString statusText(std::optional<int> statusCode) {
    if (!statusCode)
        return ErrorTexts::unknown();
    switch (*statusCode) {
    case 401:
        return ErrorTexts::signInRequired();
    case 403:
        return ErrorTexts::forbidden();
    case 404:
        return ErrorTexts::notFound();
    case 429:
        return ErrorTexts::tooManyRequests();
    default:
        break;
    }
    return *statusCode < 500 ? ErrorTexts::requestFailed() : ErrorTexts::serverUnavailable();
}
} // namespace

QString presentError(const ApiException& error) {
    // A non-empty message from the service wins over every kind, so a refused request with a
    // message shows the service's words; an empty message falls through to the standard text.
    if (error.serverMessage && !error.serverMessage->isEmpty())
        return *error.serverMessage;
    switch (error.kind) {
    case ApiException::Kind::timeout:
        return ErrorTexts::timeout();
    case ApiException::Kind::certificateRefused:
        return ErrorTexts::certificateRefused();
    case ApiException::Kind::offline:
        return ErrorTexts::offline();
    case ApiException::Kind::cancelled:
        return ErrorTexts::cancelled();
    case ApiException::Kind::validation:
        return ErrorTexts::validation();
    case ApiException::Kind::unreadable:
        return ErrorTexts::unreadable();
    // Only a plain status failure needs its status code to choose the words.
    case ApiException::Kind::status:
        break;
    }
    return statusText(error.statusCode);
}

QString presentFault(EngineFault fault) {
    switch (fault) {
    case EngineFault::permissionRefused:
        return ErrorTexts::permissionRefused();
    case EngineFault::notEnrolled:
        return ErrorTexts::notEnrolled();
    case EngineFault::tokenRejected:
        return ErrorTexts::tokenRejected();
    case EngineFault::resolverUnreachable:
        return ErrorTexts::resolverUnreachable();
    case EngineFault::portInUse:
        return ErrorTexts::portInUse();
    case EngineFault::needsAdministrator:
        return ErrorTexts::needsAdministrator();
    case EngineFault::noNetworkInterface:
        return ErrorTexts::noNetworkInterface();
    case EngineFault::unknown:
        break;
    }
    // unknown, and any value outside the listed cases, ends as the generic disconnected text.
    return ErrorTexts::disconnected();
}

QString presentPortHolderAdvice(const PortHolder& holder) {
    // Whole-name match without case: the text is lowered and compared with each lower-case name,
    // so "SharedAccess" matches "sharedaccess" but "SharedAccessX" matches nothing.
    const auto oneOf = [](const QString& text, std::initializer_list<QLatin1StringView> names) {
        const QString lower = text.toLower();
        return std::any_of(names.begin(), names.end(),
                           [&](QLatin1StringView name) { return lower == name; });
    };
    const QString service = holder.service.value_or(QString());
    // The first matching rule gives the advice, so another copy of this program is recognised
    // before any service or process name is looked at.
    if (holder.isOurself())
        return ErrorTexts::portHeldByOurself().arg(holder.pid);
    if (oneOf(service, {QLatin1StringView("sharedaccess"), QLatin1StringView("icssvc")}))
        return ErrorTexts::portHeldByWindowsService();
    if (oneOf(service, {QLatin1StringView("hns"), QLatin1StringView("vmcompute")}) ||
        oneOf(holder.name, {QLatin1StringView("wslservice"), QLatin1StringView("wslhost"),
                            QLatin1StringView("vmmem"), QLatin1StringView("com.docker.backend")}))
        return ErrorTexts::portHeldByVirtualMachines();
    // A service whose name is not one of the known ones gets the generic service text with its
    // name; only when no service name was found does isWindowsService choose the hotspot text.
    if (!service.isEmpty())
        return ErrorTexts::portHeldByService().arg(service);
    if (holder.isWindowsService())
        return ErrorTexts::portHeldByWindowsService();
    return ErrorTexts::portHeldByOtherProgram().arg(holder.name);
}

} // namespace pelmora
