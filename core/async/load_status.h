#pragma once

#include "core/async/load_state.h"

#include <QMetaType>
#include <QObject>
#include <QVariant>

namespace pelmora {

/// The three facts of a LoadState that a screen's asynchronous view
/// follows, in one value so that they always change together: whether
/// there is data, whether a load runs, and the last failure (with the
/// service's words when it had them). Immutable.
class LoadStatus {
    Q_GADGET
    Q_PROPERTY(bool loaded READ loaded CONSTANT FINAL)
    Q_PROPERTY(bool loading READ loading CONSTANT FINAL)
    Q_PROPERTY(bool failed READ failed CONSTANT FINAL)
    /// The service's message for the failure; undefined for another failure
    /// or none.
    Q_PROPERTY(QVariant failureMessage READ failureMessage CONSTANT FINAL)
public:
    LoadStatus() = default;
    template <typename T> static LoadStatus of(const LoadState<T>& state) {
        LoadStatus status;
        status.m_loaded = state.data().has_value();
        status.m_loading = state.isLoading();
        status.m_failed = state.failure().has_value();
        if (state.failure() && state.failure()->serviceMessage)
            status.m_failureMessage = *state.failure()->serviceMessage;
        return status;
    }

    bool loaded() const { return m_loaded; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariant failureMessage() const { return m_failureMessage; }

    friend bool operator==(const LoadStatus&, const LoadStatus&) = default;

private:
    bool m_loaded = false;
    bool m_loading = false;
    bool m_failed = false;
    QVariant m_failureMessage;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::LoadStatus)
