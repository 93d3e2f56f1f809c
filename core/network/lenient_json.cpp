/*
 * Implements the typed readers over one reply object: every reader goes through present, so a
 * missing key and null behave alike, and a present value of the wrong type ends in fail.
 */
#include "core/network/lenient_json.h"

#include "core/network/api_exception.h"
#include "core/util/json_number.h"

namespace pelmora {

void LenientJson::fail() {
    // Only a successful reply reaches a reader, so the failure carries a
    // success status: it is the content, not the exchange, that is unusable.
    throw ApiException::unreadable(200);
}

std::optional<QJsonValue> LenientJson::present(QLatin1StringView key) const {
    const QJsonValue value = m_object.value(key);
    // An explicit null is treated the same as an absent key.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

std::optional<QString> LenientJson::text(QLatin1StringView key) const {
    const std::optional<QJsonValue> value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        fail();
    // A text of only spaces, such as "  ", trims to empty and is reported as missing.
    QString trimmed = value->toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<qint64> LenientJson::integer(QLatin1StringView key) const {
    const std::optional<QJsonValue> value = present(key);
    if (!value)
        return std::nullopt;
    // JSON numbers are all doubles here; 3.9 becomes 3 and -3.9 becomes -3.
    if (!value->isDouble())
        fail();
    return wholeNumber(*value, Fraction::truncate);
}

bool LenientJson::isTrue(QLatin1StringView key) const {
    const QJsonValue value = m_object.value(key);
    return value.isBool() && value.toBool();
}

bool LenientJson::isNotFalse(QLatin1StringView key) const {
    const QJsonValue value = m_object.value(key);
    // Missing, null, a number or even the text "false" all give true.
    return !(value.isBool() && !value.toBool());
}

std::optional<QDateTime> LenientJson::dateTime(QLatin1StringView key) const {
    // Going through text makes a value that is not text fail the read, and an empty text count as
    // missing.
    const std::optional<QString> written = text(key);
    if (!written)
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*written, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

QStringList LenientJson::texts(QLatin1StringView key) const {
    QStringList kept;
    const QJsonArray entries = array(key);
    // For [" a ", 1, "", "b"] the result is ["a", "b"].
    for (const QJsonValue& entry : entries) {
        if (!entry.isString())
            continue;
        const QString trimmed = entry.toString().trimmed();
        if (!trimmed.isEmpty())
            kept.append(trimmed);
    }
    return kept;
}

QJsonArray LenientJson::array(QLatin1StringView key) const {
    // A value that is present but not an array, such as an object, fails the whole read.
    const std::optional<QJsonValue> value = present(key);
    if (!value)
        return {};
    if (!value->isArray())
        fail();
    return value->toArray();
}

} // namespace pelmora
