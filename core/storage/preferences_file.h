#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>

namespace pelmora {

/// A write of the preferences file that did not reach the disk.
class PreferencesWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The preferences store: one typed JSON file for the current user.
///
/// All values are loaded when the file is opened; reads are synchronous,
/// from memory, and see earlier writes at once. Writes change memory at
/// once and reach the disk asynchronously and in order: changes made in one
/// pass of the event loop are saved together, each save replaces the file
/// atomically (a crash mid-save leaves the previous file whole). Values
/// keep their type (string, boolean, integer, double): a reader asking for
/// another type than the one stored gets none.
///
/// A file that cannot be read (not JSON, unknown layout, a value of the
/// wrong type) is moved aside under a timestamped name, kept for
/// inspection, and the store opens empty.
class PreferencesFile : public QObject {
    Q_OBJECT
public:
    /// Opens and loads `path` (missing: empty). Never fails: an unreadable
    /// file is set aside as described above.
    static std::unique_ptr<PreferencesFile> open(const QString& path);

    /// The file in the per-user configuration location.
    static QString defaultPath();

    QString path() const { return m_path; }
    /// Where an unreadable file was moved at open, if one was.
    std::optional<QString> setAsidePath() const { return m_setAside; }

    bool contains(QLatin1StringView key) const { return m_values.contains(key); }
    std::optional<QString> readString(QLatin1StringView key) const;
    std::optional<bool> readBool(QLatin1StringView key) const;
    std::optional<qint64> readInt(QLatin1StringView key) const;
    std::optional<double> readDouble(QLatin1StringView key) const;

    void setString(QLatin1StringView key, const QString& value);
    void setBool(QLatin1StringView key, bool value);
    void setInt(QLatin1StringView key, qint64 value);
    void setDouble(QLatin1StringView key, double value);
    void remove(QLatin1StringView key);
    void clear();

    /// Completes once every change made before the call is on disk; throws
    /// PreferencesWriteError when the save that carried them failed.
    QCoro::Task<void> flush();

    /// Saves now, synchronously, for callers that cannot wait for the event
    /// loop (a record made while the process is going down). Gives the
    /// error text on failure.
    std::optional<QString> saveNow();

Q_SIGNALS:
    /// One save finished. `generation` counts changes; every change up to it
    /// was in the save.
    void saveFinished(quint64 generation, bool ok, const QString& error);

private:
    explicit PreferencesFile(QString path);
    void load();
    void store(QLatin1StringView key, QVariant value);
    void scheduleSave();
    std::optional<QString> save();

    QString m_path;
    std::optional<QString> m_setAside;
    QHash<QString, QVariant> m_values;
    quint64 m_generation = 0;
    quint64 m_savedGeneration = 0;
    QTimer m_saveTimer;
};

} // namespace pelmora
