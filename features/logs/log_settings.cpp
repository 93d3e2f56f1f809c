/*
 * Builds a LogSettings from the settings reply by reading each key through LenientJson into a
 * Fields record.
 */
#include "features/logs/log_settings.h"

#include "core/network/lenient_json.h"

namespace pelmora {

LogSettings LogSettings::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    Fields fields;
    fields.allowed = json.isTrue(QLatin1StringView("allowed"));
    // When the reader yields no value, value_or gives the same default that Fields declares, so an
    // absent plan_name, retention_days or stored_rows reads as in LogSettings().
    fields.planName = json.text(QLatin1StringView("plan_name")).value_or(QString());
    fields.retentionDays = json.integer(QLatin1StringView("retention_days")).value_or(0);
    fields.enabled = json.isTrue(QLatin1StringView("enabled"));
    fields.storedRows = json.integer(QLatin1StringView("stored_rows")).value_or(0);
    return LogSettings(std::move(fields));
}

} // namespace pelmora
