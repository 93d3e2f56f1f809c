#pragma once

#include "core/util/money.h"

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// Reading the billing API's replies. Every reader fails the whole read with
/// the unreadable-reply ApiException (LenientJson::fail) on a required key
/// that is missing or of the wrong type and on an optional key of the wrong
/// type; a missing or null optional key takes its default. Money keys never
/// fail, except the two a client must not misread (`strictMoney`).
namespace pelmora::billing_json {

/// A money key: the lenient money parse (never fails).
Money money(const QJsonObject& object, QLatin1StringView key);
/// A money key whose garbled value must not read as 0 (a total or a
/// shortfall of 0 would say "the wallet covers it"): missing or null is 0;
/// a number or a text holding a decimal integer is read as money; anything
/// else fails the read.
Money strictMoney(const QJsonObject& object, QLatin1StringView key);

/// A "text form" key: any scalar as text (an integral number without a
/// decimal point, 9.5 as "9.5", a boolean as "true"/"false"); `fallback`
/// when missing or null; an object or a list fails the read.
QString textForm(const QJsonObject& object, QLatin1StringView key, const QString& fallback);
/// As textForm, none when missing or null.
std::optional<QString> optionalTextForm(const QJsonObject& object, QLatin1StringView key);

/// A required integer (a JSON number, truncated).
qint64 requiredInteger(const QJsonObject& object, QLatin1StringView key);
/// A required text.
QString requiredText(const QJsonObject& object, QLatin1StringView key);
/// A number truncated to an integer; `fallback` when missing or null.
qint64 integerOr(const QJsonObject& object, QLatin1StringView key, qint64 fallback);
/// A number truncated to an integer, or none.
std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1StringView key);
/// A text as sent; `fallback` when missing or null.
QString textOr(const QJsonObject& object, QLatin1StringView key, const QString& fallback);
/// A text as sent, or none.
std::optional<QString> optionalText(const QJsonObject& object, QLatin1StringView key);
/// A boolean; `fallback` when missing or null.
bool flagOr(const QJsonObject& object, QLatin1StringView key, bool fallback);
/// An object, or none when missing or null.
std::optional<QJsonObject> optionalObject(const QJsonObject& object, QLatin1StringView key);
/// The object entries of a list (missing or null: empty); an entry that is
/// not an object fails the read.
QList<QJsonObject> objects(const QJsonObject& object, QLatin1StringView key);
/// A list of scalars as texts (text form); missing or null: empty.
QStringList textForms(const QJsonObject& object, QLatin1StringView key);

/// Type checks of keys that are read but not kept.
void checkText(const QJsonObject& object, QLatin1StringView key);
void checkNumber(const QJsonObject& object, QLatin1StringView key);
void checkBool(const QJsonObject& object, QLatin1StringView key);
void checkScalar(const QJsonObject& object, QLatin1StringView key);

} // namespace pelmora::billing_json
