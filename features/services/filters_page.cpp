/*
 * Turns a loaded FiltersState and the queue's busy keys into the screen's rows and safe-search
 * fields.
 */
#include "features/services/filters_page.h"

#include "core/util/digits.h"
#include "features/services/services_texts.h"

namespace pelmora {

QString filterSubtitle(const ContentFilter& filter) {
    // A count of 0 or less gives the bare description; 1200 domains fills the subtitle text with
    // the description and "۱۲۰۰", ungrouped.
    if (filter.domainCount() < 1)
        return filter.description();
    return ServicesTexts::filterSubtitle().arg(
        filter.description(), digits::toPersianDigits(QString::number(filter.domainCount())));
}

FiltersPage FiltersPage::of(const FiltersState& state, const QSet<QString>& busy) {
    FiltersPage page;
    page.m_state = state;
    for (const ContentFilter& filter : state.filters()) {
        page.m_rows.append(FilterRow(filter, filterSubtitle(filter),
                                     state.lockFor(filter).value_or(QString()),
                                     busy.contains(filter.category())));
    }
    // Safe search uses its reserved key, which is separate from every category key.
    page.m_safeSearchBusy = busy.contains(FiltersState::safeSearchKey());
    page.m_safeSearchLockText = state.safeSearchLock().value_or(QString());
    return page;
}

QVariantList FiltersPage::qmlRows() const {
    // Each row is wrapped in a QVariant so QML can read it as a gadget.
    QVariantList rows;
    for (const FilterRow& row : m_rows)
        rows.append(QVariant::fromValue(row));
    return rows;
}

} // namespace pelmora
