/*
 * Keeps the preferences as an in-memory hash of typed QVariants loaded from one JSON file, and
 * writes them back through a zero-interval single-shot timer. Each change bumps a generation
 * counter and arms the timer. save() serialises every value with a type tag, replaces the file
 * through QSaveFile, records the generation it carried and emits saveFinished. flush() waits on
 * that signal until the saved generation reaches the one current at its call. load() runs once
 * from open(); a file that fails to parse is renamed aside and the hash stays empty.
 */
#include "core/storage/preferences_file.h"

#include "core/storage/pref_keys.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <variant>

Q_LOGGING_CATEGORY(lcPrefs, "pelmora.preferences")

namespace pelmora {
namespace {

// On disk: {"format": 1, "values": {"<key>": {"<type>": <value>}}}, where
// <type> is one of the tags below. The tag keeps a value's type across a
// save (a JSON number alone cannot tell an integer from a double).
constexpr int kFormat = 1;
constexpr QLatin1StringView kString{"string"};
constexpr QLatin1StringView kBool{"bool"};
constexpr QLatin1StringView kInt{"int"};
constexpr QLatin1StringView kDouble{"double"};

// Only Bool, LongLong and Double map to non-string types. Every other variant type, including a
// plain int, is treated and encoded as a string.
PrefKeys::ValueType typeOfVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
        return PrefKeys::ValueType::boolean;
    case QMetaType::LongLong:
        return PrefKeys::ValueType::integer;
    case QMetaType::Double:
        return PrefKeys::ValueType::real;
    default:
        return PrefKeys::ValueType::string;
    }
}

QJsonObject encode(const QVariant& v) {
    switch (typeOfVariant(v)) {
    case PrefKeys::ValueType::boolean:
        return {{kBool, v.toBool()}};
    case PrefKeys::ValueType::integer:
        return {{kInt, v.toLongLong()}};
    case PrefKeys::ValueType::real:
        return {{kDouble, v.toDouble()}};
    case PrefKeys::ValueType::string:
        break;
    }
    return {{kString, v.toString()}};
}

/// Decodes one tagged value; none when the tag is unknown or the value does
/// not have the tag's type.
std::optional<QVariant> decode(const QJsonValue& tagged) {
    // The tagged form must be an object with exactly one member, the tag; {} and {"bool": true,
    // "int": 1} are both rejected.
    if (!tagged.isObject() || tagged.toObject().size() != 1)
        return std::nullopt;
    const QJsonObject o = tagged.toObject();
    const QString tag = o.begin().key();
    const QJsonValue v = o.begin().value();
    if (tag == kString && v.isString())
        return QVariant(v.toString());
    if (tag == kBool && v.isBool())
        return QVariant(v.toBool());
    if (tag == kDouble && v.isDouble())
        return QVariant(v.toDouble());
    // JSON has one number type, so an int tag is accepted only for a whole number of magnitude at
    // most 2^53, where a double still holds every integer exactly. A value of 2.5 under "int" is
    // malformed.
    if (tag == kInt && v.isDouble()) {
        const double d = v.toDouble();
        if (std::trunc(d) != d || std::abs(d) > 9007199254740992.0)
            return std::nullopt;
        return QVariant(v.toInteger());
    }
    return std::nullopt;
}

/// Reads the file's values, or gives the reason it cannot be read.
std::variant<QHash<QString, QVariant>, QString> parse(const QByteArray& bytes) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    // Each failure returns a reason instead of values. One bad value rejects the whole file rather
    // than dropping that key.
    if (err.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON (%1 at offset %2)").arg(err.errorString()).arg(err.offset);
    if (!doc.isObject())
        return QStringLiteral("not a JSON object");
    const QJsonObject root = doc.object();
    // toInt(-1) makes a missing or non-numeric format field count as unknown.
    if (root.value(QLatin1String("format")).toInt(-1) != kFormat)
        return QStringLiteral("unknown format");
    const QJsonValue values = root.value(QLatin1String("values"));
    if (!values.isObject())
        return QStringLiteral("no values object");
    QHash<QString, QVariant> out;
    const QJsonObject obj = values.toObject();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::optional<QVariant> v = decode(it.value());
        if (!v)
            return QStringLiteral("value of %1 is malformed").arg(it.key());
        const QByteArray key = it.key().toLatin1();
        // Keys outside the registry are kept with whatever type they decode to. Only registered
        // keys must match their declared type, so "pref_close_to_tray": {"string": "yes"} fails.
        const auto registered = PrefKeys::typeOf(QLatin1StringView(key));
        if (registered && *registered != typeOfVariant(*v))
            return QStringLiteral("value of %1 has the wrong type").arg(it.key());
        out.insert(it.key(), *v);
    }
    return out;
}

QString setAsideName(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Produces "<path>.unreadable-<yyyyMMdd-HHmmss>". If that name exists, it appends -2, -3 and
    // so on until the name is free.
    QString candidate = QStringLiteral("%1.unreadable-%2").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QStringLiteral("%1.unreadable-%2-%3").arg(path, stamp).arg(n);
    return candidate;
}

} // namespace

PreferencesFile::PreferencesFile(QString path)
    : m_path(std::move(path)) {
    // Because the timer is single-shot with interval zero, the save runs on the next pass of the
    // event loop, and every change made in the current pass shares that one save.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(0);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { save(); });
}

std::unique_ptr<PreferencesFile> PreferencesFile::open(const QString& path) {
    std::unique_ptr<PreferencesFile> file(new PreferencesFile(path));
    file->load();
    return file;
}

QString PreferencesFile::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.json");
}

void PreferencesFile::load() {
    QFile f(m_path);
    // A missing file is not an error: the store opens empty and nothing is set aside.
    if (!f.exists())
        return;
    QString reason;
    if (!f.open(QIODevice::ReadOnly)) {
        reason = f.errorString();
    } else {
        auto parsed = parse(f.readAll());
        f.close();
        if (auto* values = std::get_if<QHash<QString, QVariant>>(&parsed)) {
            // Values are adopted only when the whole parse succeeded; on every failure path
            // m_values stays empty.
            m_values = std::move(*values);
            return;
        }
        reason = std::get<QString>(parsed);
    }
    const QString aside = setAsideName(m_path);
    if (QFile::rename(m_path, aside)) {
        m_setAside = aside;
        qCWarning(lcPrefs, "preferences: %s is unreadable (%s); kept as %s, starting empty",
                  qUtf8Printable(m_path), qUtf8Printable(reason), qUtf8Printable(aside));
    } else {
        // The bad file stays where it is; the next save replaces it, so the
        // program still starts from an empty store.
        qCWarning(lcPrefs, "preferences: %s is unreadable (%s) and could not be moved aside",
                  qUtf8Printable(m_path), qUtf8Printable(reason));
    }
}

std::optional<QString> PreferencesFile::readString(QLatin1StringView key) const {
    const auto it = m_values.constFind(key);
    // A key stored with another type reads as none; an integer read through readDouble, for
    // example. Values are never converted.
    if (it == m_values.cend() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<bool> PreferencesFile::readBool(QLatin1StringView key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::Bool)
        return std::nullopt;
    return it->toBool();
}

std::optional<qint64> PreferencesFile::readInt(QLatin1StringView key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return it->toLongLong();
}

std::optional<double> PreferencesFile::readDouble(QLatin1StringView key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::Double)
        return std::nullopt;
    return it->toDouble();
}

void PreferencesFile::store(QLatin1StringView key, QVariant value) {
    m_values.insert(key, std::move(value));
    scheduleSave();
}

void PreferencesFile::setString(QLatin1StringView key, const QString& value) {
    store(key, QVariant(value));
}

void PreferencesFile::setBool(QLatin1StringView key, bool value) {
    store(key, QVariant(value));
}

void PreferencesFile::setInt(QLatin1StringView key, qint64 value) {
    store(key, QVariant(value));
}

void PreferencesFile::setDouble(QLatin1StringView key, double value) {
    // NaN and infinities are dropped with a warning, and any earlier value under the key stays.
    if (!std::isfinite(value)) {
        qCWarning(lcPrefs, "preferences: refusing to store a non-finite number under %s",
                  key.data());
        return;
    }
    store(key, QVariant(value));
}

void PreferencesFile::remove(QLatin1StringView key) {
    // Removing an absent key schedules nothing.
    if (m_values.remove(key) > 0)
        scheduleSave();
}

void PreferencesFile::clear() {
    // Unlike remove, clear always schedules a save, even on an empty store, so the file is
    // rewritten empty.
    m_values.clear();
    scheduleSave();
}

void PreferencesFile::scheduleSave() {
    // The generation increments even while a save is already scheduled, so one save can cover many
    // generations.
    ++m_generation;
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
}

std::optional<QString> PreferencesFile::saveNow() {
    // Stopping the timer keeps the pending save from writing the same changes a second time.
    m_saveTimer.stop();
    return save();
}

std::optional<QString> PreferencesFile::save() {
    // Captured before serialising, so changes made after this point get a higher generation and
    // need a later save.
    const quint64 generation = m_generation;
    QJsonObject values;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        values.insert(it.key(), encode(it.value()));
    const QJsonObject root{{QLatin1String("format"), kFormat}, {QLatin1String("values"), values}};

    QString error;
    // Creates the configuration directory if this is the first save.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        error = out.errorString();
    else if (out.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0)
        error = out.errorString();
    else if (!out.commit())
        error = out.errorString();

    if (error.isEmpty()) {
        // Only a successful save advances m_savedGeneration, and flush relies on that.
        m_savedGeneration = generation;
    } else {
        qCWarning(lcPrefs, "preferences: could not save %s: %s", qUtf8Printable(m_path),
                  qUtf8Printable(error));
    }
    Q_EMIT saveFinished(generation, error.isEmpty(), error);
    if (error.isEmpty())
        return std::nullopt;
    return error;
}

QCoro::Task<void> PreferencesFile::flush() {
    // Returns at once when every change made before the call is already saved, or when nothing has
    // ever changed.
    const quint64 target = m_generation;
    // After a failed save nothing is pending; try once more for this caller.
    if (m_savedGeneration < target && !m_saveTimer.isActive())
        m_saveTimer.start();
    while (m_savedGeneration < target) {
        const auto [generation, ok, error] = co_await qCoro(this, &PreferencesFile::saveFinished);
        // A failed save that carried the target generation ends the wait with an error. A failed
        // save of older changes only keeps the loop waiting; with target 5, a failure at
        // generation 3 does not throw.
        if (generation >= target && !ok)
            throw PreferencesWriteError(error.toStdString());
    }
}

} // namespace pelmora
