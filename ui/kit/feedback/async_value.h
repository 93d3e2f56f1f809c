#pragma once

#include "ui/kit/feedback/async_state.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pelmora {

/// Content that loads from the service, as `AsyncView` reads it: a
/// controller keeps its typed AsyncState<T> and publishes it here whole;
/// QML (and tests) may also drive it through the invokable steps.
///
/// A field that is absent reads as undefined in QML.
class AsyncValue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pelmora::AsyncPhaseQmlNs::Phase phase READ qmlPhase NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(bool stale READ isStale NOTIFY changed)
    Q_PROPERTY(QVariant data READ qmlData NOTIFY changed)
    Q_PROPERTY(QVariant error READ qmlError NOTIFY changed)
public:
    explicit AsyncValue(QObject* parent = nullptr);

    const AsyncState<QVariant>& state() const { return m_state; }
    /// Replaces the whole state; `changed` follows when it differs.
    void set(const AsyncState<QVariant>& state);
    /// Publishes a typed state, its data wrapped for QML.
    template <typename T> void publish(const AsyncState<T>& state) {
        set(state.map([](const T& data) { return QVariant::fromValue(data); }));
    }
    /// The data as a T; none when there is no data.
    template <typename T> std::optional<T> dataAs() const {
        if (!m_state.data())
            return std::nullopt;
        return m_state.data()->template value<T>();
    }

    /// Starts a reload: loading, the data kept, an earlier error dropped;
    /// then asks the owner to load (`reloadRequested`).
    Q_INVOKABLE void reload();
    /// A load ended with `data`.
    Q_INVOKABLE void succeed(const QVariant& data);
    /// A load failed: with a text, a service error worded so; undefined, any
    /// other failure.
    Q_INVOKABLE void fail(const QVariant& serviceMessage = QVariant());
    void failWith(const AsyncError& error);

    AsyncPhaseQmlNs::Phase qmlPhase() const { return AsyncPhaseQmlNs::Phase(m_state.phase()); }
    bool isLoading() const { return m_state.isLoading(); }
    bool hasData() const { return m_state.data().has_value(); }
    bool isStale() const { return m_state.isStale(); }
    QVariant qmlData() const { return m_state.data().value_or(QVariant()); }
    QVariant qmlError() const;

Q_SIGNALS:
    void changed();
    /// A reload began; the owner loads and reports with succeed or fail.
    void reloadRequested();

private:
    AsyncState<QVariant> m_state;
};

} // namespace pelmora
