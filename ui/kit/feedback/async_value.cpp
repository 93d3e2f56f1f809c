/*
 * Each AsyncValue step derives the next state from the current one and hands it to set(). set()
 * stores the state and emits changed only when it differs from the old one, so a repeated step is
 * silent.
 */
#include "ui/kit/feedback/async_value.h"

#include "ui/kit/feedback/feedback_texts.h"

namespace pelmora {

QString AsyncError::text() const {
    return m_message.value_or(FeedbackTexts::somethingWentWrong());
}

AsyncValue::AsyncValue(QObject* parent)
    : QObject(parent) {}

void AsyncValue::set(const AsyncState<QVariant>& state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}

void AsyncValue::reload() {
    set(m_state.reloading());
    // The state is already loading when the owner is asked to load.
    Q_EMIT reloadRequested();
}

void AsyncValue::succeed(const QVariant& data) {
    set(m_state.succeeded(data));
}

void AsyncValue::fail(const QVariant& serviceMessage) {
    // An undefined or null value means a failure other than a service error. Any other value is
    // taken as the service's message through toString().
    const bool worded = serviceMessage.isValid() && !serviceMessage.isNull();
    failWith(worded ? AsyncError::service(serviceMessage.toString()) : AsyncError());
}

void AsyncValue::failWith(const AsyncError& error) {
    set(m_state.failed(error));
}

QVariant AsyncValue::qmlError() const {
    return m_state.error() ? QVariant::fromValue(*m_state.error()) : QVariant();
}

} // namespace pelmora
