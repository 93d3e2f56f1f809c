#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora {

/// One content category the resolver can block for every device of the
/// account. Immutable.
class ContentFilter {
    Q_GADGET
    Q_PROPERTY(QString category READ category CONSTANT FINAL)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(QString description READ description CONSTANT FINAL)
    Q_PROPERTY(QString icon READ icon CONSTANT FINAL)
    Q_PROPERTY(bool enabled READ enabled CONSTANT FINAL)
    Q_PROPERTY(bool available READ available CONSTANT FINAL)
    Q_PROPERTY(qint64 domainCount READ domainCount CONSTANT FINAL)
public:
    struct Fields {
        QString category;
        QString label;
        QString description;
        QString icon;
        bool enabled = false;
        bool available = false;
        qint64 domainCount = 0;
    };

    ContentFilter() = default;
    explicit ContentFilter(Fields fields)
        : m_fields(std::move(fields)) {}

    /// Throws the unreadable-reply ApiException for a value of the wrong type.
    static ContentFilter fromJson(const QJsonObject& json);

    const QString& category() const { return m_fields.category; }
    const QString& label() const { return m_fields.label; }
    const QString& description() const { return m_fields.description; }
    const QString& icon() const { return m_fields.icon; }
    bool enabled() const { return m_fields.enabled; }
    bool available() const { return m_fields.available; }
    qint64 domainCount() const { return m_fields.domainCount; }

    friend bool operator==(const ContentFilter& a, const ContentFilter& b) {
        const Fields& x = a.m_fields;
        const Fields& y = b.m_fields;
        return x.category == y.category && x.label == y.label && x.description == y.description &&
               x.icon == y.icon && x.enabled == y.enabled && x.available == y.available &&
               x.domainCount == y.domainCount;
    }

private:
    Fields m_fields;
};

/// The account's content filters and safe search as the service last
/// confirmed them. Immutable; every write's reply replaces it whole.
class FiltersState {
public:
    struct Fields {
        bool allowed = false;
        QString planName;
        QList<ContentFilter> filters;
        bool safeSearch = false;
        QString safeSearchLabel;
        QString safeSearchDescription;
        QString safeSearchCaveat;
        QStringList safeSearchProviders;
    };

    FiltersState() = default;
    explicit FiltersState(Fields fields)
        : m_fields(std::move(fields)) {}

    /// Reads the reply of GET and PUT /api/user/dns/filters; a value of the
    /// wrong type throws the unreadable-reply ApiException.
    static FiltersState fromJson(const QJsonObject& json);

    bool allowed() const { return m_fields.allowed; }
    const QString& planName() const { return m_fields.planName; }
    const QList<ContentFilter>& filters() const { return m_fields.filters; }
    bool safeSearch() const { return m_fields.safeSearch; }
    const QString& safeSearchLabel() const { return m_fields.safeSearchLabel; }
    const QString& safeSearchDescription() const { return m_fields.safeSearchDescription; }
    const QString& safeSearchCaveat() const { return m_fields.safeSearchCaveat; }
    const QStringList& safeSearchProviders() const { return m_fields.safeSearchProviders; }

    /// The busy key of safe-search writes (category writes use the
    /// category's key).
    static QString safeSearchKey() { return QStringLiteral("_safe_search"); }

    /// The keys of the enabled categories, in list order.
    QStringList enabledCategories() const;
    /// The complete set of keys a switch of `category` to `on` leaves
    /// enabled: the enabled keys in list order, `category` removed, or
    /// added last (once).
    QStringList categoriesWith(const QString& category, bool on) const;

    /// Why `filter` cannot be switched on; none when it can. An enabled
    /// filter is never locked, so it can always be switched off.
    std::optional<QString> lockFor(const ContentFilter& filter) const;
    /// Why safe search cannot be switched on; none when it can (or is on).
    std::optional<QString> safeSearchLock() const;

    friend bool operator==(const FiltersState& a, const FiltersState& b) {
        const Fields& x = a.m_fields;
        const Fields& y = b.m_fields;
        return x.allowed == y.allowed && x.planName == y.planName && x.filters == y.filters &&
               x.safeSearch == y.safeSearch && x.safeSearchLabel == y.safeSearchLabel &&
               x.safeSearchDescription == y.safeSearchDescription &&
               x.safeSearchCaveat == y.safeSearchCaveat &&
               x.safeSearchProviders == y.safeSearchProviders;
    }

private:
    QString planWord() const;

    Fields m_fields;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ContentFilter)
Q_DECLARE_METATYPE(pelmora::FiltersState)
