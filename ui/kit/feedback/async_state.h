#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

namespace pelmora {

/// Where a piece of content that loads from the service stands.
enum class AsyncPhase {
    loading, ///< nothing to show yet, and no failure
    data,    ///< content to show (perhaps with a failed reload beside it)
    error,   ///< no content, and the last load failed
};

/// `AsyncPhase.Data` and the other phases, as QML reads them.
namespace AsyncPhaseQmlNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(AsyncPhase)
enum Phase {
    Loading = int(AsyncPhase::loading),
    Data = int(AsyncPhase::data),
    Error = int(AsyncPhase::error),
};
Q_ENUM_NS(Phase)
} // namespace AsyncPhaseQmlNs
static_assert(int(AsyncPhaseQmlNs::Error) == int(AsyncPhase::error) && int(AsyncPhase::error) == 2,
              "every phase has its QML twin");

/// Why a load failed, as the screens show it. A service error carries its
/// Persian message (the controller words it with presentError); any other
/// failure carries none and is shown with the general text.
class AsyncError {
    Q_GADGET
    QML_VALUE_TYPE(asyncError)
    QML_UNCREATABLE("errors come from AsyncValue.error")
    Q_PROPERTY(bool serviceError READ isServiceError CONSTANT)
    Q_PROPERTY(QVariant message READ qmlMessage CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
public:
    /// A failure that is not a service error.
    AsyncError() = default;
    /// A service error worded as `message`.
    static AsyncError service(QString message) {
        AsyncError error;
        error.m_message = std::move(message);
        return error;
    }

    bool isServiceError() const { return m_message.has_value(); }
    const std::optional<QString>& message() const { return m_message; }
    /// The service's message; undefined for any other failure.
    QVariant qmlMessage() const { return m_message ? QVariant(*m_message) : QVariant(); }
    /// What the user reads: the service's message, else the general text.
    QString text() const;

    friend bool operator==(const AsyncError&, const AsyncError&) = default;

private:
    std::optional<QString> m_message;
};

/// The asynchronous state of content of type T: loading, data or error. A
/// reload keeps the data it had; a failed reload keeps it too and puts the
/// error beside it (stale content). Immutable: every step returns a new
/// state.
template <typename T> class AsyncState {
public:
    /// The first load, under way.
    AsyncState() = default;

    /// A reload under way: the data stays, an earlier error goes.
    AsyncState reloading() const {
        AsyncState next = *this;
        next.m_loading = true;
        next.m_error.reset();
        return next;
    }
    /// A load that ended with `data`: no error, not loading.
    AsyncState succeeded(T data) const {
        AsyncState next;
        next.m_data = std::move(data);
        next.m_loading = false;
        return next;
    }
    /// A load that failed: the data stays, the error joins it.
    AsyncState failed(AsyncError error) const {
        AsyncState next = *this;
        next.m_error = std::move(error);
        next.m_loading = false;
        return next;
    }

    AsyncPhase phase() const {
        if (m_data)
            return AsyncPhase::data;
        return m_error ? AsyncPhase::error : AsyncPhase::loading;
    }
    bool isLoading() const { return m_loading; }
    /// Data with a failed reload beside it.
    bool isStale() const { return m_data && m_error; }
    const std::optional<T>& data() const { return m_data; }
    const std::optional<AsyncError>& error() const { return m_error; }

    /// The same state with the data passed through `convert`.
    template <typename F>
    auto map(F convert) const -> AsyncState<decltype(convert(std::declval<const T&>()))> {
        AsyncState<decltype(convert(std::declval<const T&>()))> out;
        if (m_data)
            out.m_data = convert(*m_data);
        out.m_error = m_error;
        out.m_loading = m_loading;
        return out;
    }

    friend bool operator==(const AsyncState&, const AsyncState&) = default;

private:
    template <typename> friend class AsyncState;

    std::optional<T> m_data;
    std::optional<AsyncError> m_error;
    bool m_loading = true;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::AsyncError)
