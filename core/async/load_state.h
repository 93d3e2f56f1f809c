#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace pelmora {

/// Why a load failed: a service error carries its Persian message (worded
/// with presentError); any other failure carries none, and the screen shows
/// its general text.
struct LoadFailure {
    std::optional<QString> serviceMessage;

    friend bool operator==(const LoadFailure&, const LoadFailure&) = default;
};

/// Content of type T that loads from the service: nothing yet, data, or a
/// failure; a reload keeps the data it had, and a failed reload keeps it
/// too with the failure beside it. `loading` says whether a load runs.
/// Immutable: every step returns a new state. The screen's asynchronous
/// view reads the same three facts (data, failure, loading).
template <typename T> class LoadState {
public:
    /// Nothing loaded and nothing running.
    LoadState() = default;

    /// A load under way: the data stays, an earlier failure goes.
    LoadState loading() const {
        LoadState next = *this;
        next.m_loading = true;
        next.m_failure.reset();
        return next;
    }
    /// A load that ended with `data`.
    LoadState succeeded(T data) const {
        LoadState next;
        next.m_data = std::move(data);
        return next;
    }
    /// A load that failed: the data stays, the failure joins it.
    LoadState failed(LoadFailure failure) const {
        LoadState next = *this;
        next.m_loading = false;
        next.m_failure = std::move(failure);
        return next;
    }
    /// The same state with other data (an edit made before the service
    /// confirmed it); a load running or a failure shown stay.
    LoadState withData(T data) const {
        LoadState next = *this;
        next.m_data = std::move(data);
        return next;
    }

    bool isLoading() const { return m_loading; }
    const std::optional<T>& data() const { return m_data; }
    const std::optional<LoadFailure>& failure() const { return m_failure; }

    friend bool operator==(const LoadState&, const LoadState&) = default;

private:
    std::optional<T> m_data;
    std::optional<LoadFailure> m_failure;
    bool m_loading = false;
};

} // namespace pelmora
