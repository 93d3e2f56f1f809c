/*
 * Turns each snack call into one `requested` signal carrying a SnackToneQmlNs value, as an int,
 * and the text, for whichever message area listens.
 */
#include "ui/kit/feedback/snacks.h"

#include "ui/kit/feedback/async_state.h"
#include "ui/kit/feedback/feedback_texts.h"
#include "ui/kit/feedback/tones.h"

namespace pelmora {

void Snacks::showDone(const QString& text) {
    Q_EMIT requested(SnackToneQmlNs::Success, text);
}

void Snacks::showNote(const QString& text) {
    Q_EMIT requested(SnackToneQmlNs::Neutral, text);
}

void Snacks::showProblem(const QString& text) {
    Q_EMIT requested(SnackToneQmlNs::Failure, text);
}

void Snacks::showFailure(const QVariant& error) {
    Q_EMIT requested(SnackToneQmlNs::Failure, failureText(error));
}

QString Snacks::failureText(const QVariant& error) {
    // Only a QVariant holding exactly an AsyncError gives its own text; strings, null and invalid
    // values get the general text.
    if (error.metaType() == QMetaType::fromType<AsyncError>())
        return error.value<AsyncError>().text();
    return FeedbackTexts::somethingWentWrong();
}

} // namespace pelmora
