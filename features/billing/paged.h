#pragma once

#include <QList>

namespace pelmora {

/// The first items of a list the service pages, and the service's count of
/// all of them. A value.
template <typename T> struct Paged {
    qint64 total = 0;
    QList<T> items;

    /// Fewer items held than the service counts.
    bool hasMore() const { return items.size() < total; }
    bool isEmpty() const { return items.isEmpty(); }

    friend bool operator==(const Paged&, const Paged&) = default;
};

} // namespace pelmora
