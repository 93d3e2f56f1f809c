#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <optional>

namespace pelmora {

/// A text of an identity reply exactly as the service wrote it (untrimmed;
/// an empty text stays an empty text). None when the key is missing or
/// null; any other type fails the read like LenientJson.
std::optional<QString> identityText(const QJsonObject& object, QLatin1StringView key);

/// The same, where an empty text means none as well.
std::optional<QString> identityNonEmptyText(const QJsonObject& object, QLatin1StringView key);

} // namespace pelmora
