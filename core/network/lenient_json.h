#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora {

/// Reads the keys of one object of a service reply by the lenient rules
/// every record of the API follows: a missing key or `null` takes the
/// record's default; texts are trimmed and an empty text counts as missing;
/// numbers are truncated to integers; a boolean is true only when it is
/// JSON `true`. A present value of another type than the key's fails the
/// whole read with the unreadable-reply ApiException.
class LenientJson {
public:
    explicit LenientJson(QJsonObject object)
        : m_object(std::move(object)) {}

    /// Trimmed text; none when missing, null or empty after trimming.
    std::optional<QString> text(QLatin1StringView key) const;
    /// A number truncated toward zero (clamped to the qint64 range).
    std::optional<qint64> integer(QLatin1StringView key) const;
    /// True only for JSON `true`; any other value, even the text "true", is false.
    bool isTrue(QLatin1StringView key) const;
    /// False only for JSON `false`; any other value, or none, is true.
    bool isNotFalse(QLatin1StringView key) const;
    /// An ISO-8601 date-time text; none when missing or when it does not
    /// parse (only a value that is not text fails the read).
    std::optional<QDateTime> dateTime(QLatin1StringView key) const;
    /// The text entries of an array, trimmed; entries that are not text or
    /// are empty after trimming are dropped. Missing: empty.
    QStringList texts(QLatin1StringView key) const;
    /// The array itself (missing: empty), for lists of records.
    QJsonArray array(QLatin1StringView key) const;

    /// The failure of a read: a reply the program cannot use.
    [[noreturn]] static void fail();

private:
    /// The value, or none when missing or null.
    std::optional<QJsonValue> present(QLatin1StringView key) const;

    QJsonObject m_object;
};

} // namespace pelmora
