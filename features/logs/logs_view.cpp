/*
 * Wraps each row in a QVariant so that QML can read the entries as a list of LogRow values.
 */
#include "features/logs/logs_view.h"

namespace pelmora {

QVariantList LogsView::qmlRows() const {
    QVariantList rows;
    rows.reserve(m_rows.size());
    for (const LogRow& row : m_rows)
        rows.append(QVariant::fromValue(row));
    return rows;
}

} // namespace pelmora
