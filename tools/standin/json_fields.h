#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <limits>

namespace pelmora::standin {

/// A key of a JSON object that a route reads (a request body, or the query
/// of a paged list), with the type and range its value must have.
struct JsonField {
    enum class Type { Text, NonEmptyText, Pattern, Integer, Boolean };
    QString key;
    Type type = Type::Text;
    bool required = true;
    qint64 min = std::numeric_limits<qint64>::min(); // Integer, or NonEmptyText's trimmed length
    qint64 max = std::numeric_limits<qint64>::max(); // Integer only
    QString pattern = {};                            // Pattern only: the whole text must match

    static JsonField text(const char* key) { return {QLatin1String(key)}; }
    static JsonField nonEmptyText(const char* key) { return textOfAtLeast(key, 1); }
    /// A text of at least `length` characters once trimmed.
    static JsonField textOfAtLeast(const char* key, qint64 length) {
        return {QLatin1String(key), Type::NonEmptyText, true, length};
    }
    /// A text that `pattern` (a regular expression) matches as a whole.
    static JsonField matching(const char* key, const QString& pattern) {
        return {QLatin1String(key), Type::Pattern, true, 0, 0, pattern};
    }
    static JsonField boolean(const char* key) { return {QLatin1String(key), Type::Boolean}; }
    static JsonField integer(const char* key, qint64 min, qint64 max) {
        return {QLatin1String(key), Type::Integer, true, min, max};
    }
    /// The same field, which may be left out.
    JsonField optional() const {
        JsonField field = *this;
        field.required = false;
        return field;
    }

    /// What is wrong with this field of `object`, as the service's error
    /// type ("missing", "string_type", "string_too_short",
    /// "string_pattern_mismatch", "int_type", "bool_type",
    /// "greater_than_equal", "less_than_equal"); empty when nothing is.
    QString problem(const QJsonObject& object) const;
    /// The service's entry for `problem` in a 422 list of field errors:
    /// {"loc":[where, key],"msg","type"}.
    QJsonObject error(const QString& where, const QString& problem) const;
    /// What the value must be, for a control-channel refusal:
    /// "\"max_devices\" must be a whole number from 1 to 1000".
    QString rule() const;
};

/// `text`, or null when it is empty: how the service sends a missing text.
QJsonValue textOrNull(const QString& text);
/// ISO-8601 UTC with milliseconds ("2026-01-02T03:04:05.678Z"), or null for 0.
QJsonValue isoTime(qint64 msecsSinceEpoch);

/// `items` as a JSON list, each through `toJson`.
template <typename List, typename ToJson> QJsonArray jsonList(const List& items, ToJson toJson) {
    QJsonArray list;
    for (const auto& item : items)
        list.append(toJson(item));
    return list;
}

} // namespace pelmora::standin
