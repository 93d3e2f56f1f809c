#pragma once

#include "features/services/filters_state.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace pelmora {

/// One category row of the filters screen.
class FilterRow {
    Q_GADGET
    Q_PROPERTY(pelmora::ContentFilter filter READ filter CONSTANT FINAL)
    /// The description, with " · {n} دامنه" when the list has domains.
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT FINAL)
    /// Why it cannot be switched on; empty when it can.
    Q_PROPERTY(QString lockText READ lockText CONSTANT FINAL)
    Q_PROPERTY(bool busy READ busy CONSTANT FINAL)
public:
    FilterRow() = default;
    FilterRow(ContentFilter filter, QString subtitle, QString lockText, bool busy)
        : m_filter(std::move(filter))
        , m_subtitle(std::move(subtitle))
        , m_lockText(std::move(lockText))
        , m_busy(busy) {}

    const ContentFilter& filter() const { return m_filter; }
    const QString& subtitle() const { return m_subtitle; }
    const QString& lockText() const { return m_lockText; }
    bool busy() const { return m_busy; }

    friend bool operator==(const FilterRow&, const FilterRow&) = default;

private:
    ContentFilter m_filter;
    QString m_subtitle;
    QString m_lockText;
    bool m_busy = false;
};

/// Everything the filters screen shows of a loaded state.
class FiltersPage {
    Q_GADGET
    Q_PROPERTY(bool allowed READ allowed CONSTANT FINAL)
    /// The category rows (FilterRow), in order.
    Q_PROPERTY(QVariantList rows READ qmlRows CONSTANT FINAL)
    Q_PROPERTY(QString safeSearchLabel READ safeSearchLabel CONSTANT FINAL)
    Q_PROPERTY(QString safeSearchDescription READ safeSearchDescription CONSTANT FINAL)
    Q_PROPERTY(bool safeSearch READ safeSearch CONSTANT FINAL)
    Q_PROPERTY(bool safeSearchBusy READ safeSearchBusy CONSTANT FINAL)
    Q_PROPERTY(QString safeSearchLockText READ safeSearchLockText CONSTANT FINAL)
    Q_PROPERTY(QString safeSearchCaveat READ safeSearchCaveat CONSTANT FINAL)
    Q_PROPERTY(QStringList safeSearchProviders READ safeSearchProviders CONSTANT FINAL)
public:
    FiltersPage() = default;
    /// `busy` holds the busy keys: category keys, and the safe-search key.
    static FiltersPage of(const FiltersState& state, const QSet<QString>& busy);

    bool allowed() const { return m_state.allowed(); }
    const QList<FilterRow>& rows() const { return m_rows; }
    QVariantList qmlRows() const;
    QString safeSearchLabel() const { return m_state.safeSearchLabel(); }
    QString safeSearchDescription() const { return m_state.safeSearchDescription(); }
    bool safeSearch() const { return m_state.safeSearch(); }
    bool safeSearchBusy() const { return m_safeSearchBusy; }
    QString safeSearchLockText() const { return m_safeSearchLockText; }
    QString safeSearchCaveat() const { return m_state.safeSearchCaveat(); }
    QStringList safeSearchProviders() const { return m_state.safeSearchProviders(); }

    friend bool operator==(const FiltersPage&, const FiltersPage&) = default;

private:
    FiltersState m_state;
    QList<FilterRow> m_rows;
    bool m_safeSearchBusy = false;
    QString m_safeSearchLockText;
};

/// "{description} · {n} دامنه" with Persian digits when `domainCount` is at
/// least 1; else the description alone.
QString filterSubtitle(const ContentFilter& filter);

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::FilterRow)
Q_DECLARE_METATYPE(pelmora::FiltersPage)
