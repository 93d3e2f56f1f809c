/*
 * Static helpers that QML calls on sign-in input; each one delegates to `MobileInputFormatter` or
 * `digits`, so QML and C++ apply the same rules.
 */
#include "features/account/qml/sign_in_format.h"

#include "core/util/digits.h"
#include "core/util/mobile_input_formatter.h"

#include <QTextBoundaryFinder>

namespace pelmora::qml {

QVariantMap SignInFormat::mobileEdit(const QString& text, int caret) {
    // The caret becomes a collapsed selection, and the same value is passed as both arguments of
    // `formatEditUpdate`.
    const TextEditValue edited{text, caret, caret};
    const TextEditValue formatted = MobileInputFormatter::formatEditUpdate(edited, edited);
    return {{QStringLiteral("text"), formatted.text},
            {QStringLiteral("caret"), formatted.selectionEnd}};
}

QString SignInFormat::groupedMobile(const QString& phone) {
    return MobileInputFormatter::group(digits::digitsOnly(phone));
}

QString SignInFormat::displayMobile(const QString& phone) {
    return digits::formatMobileForDisplay(phone);
}

QString SignInFormat::codeDigits(const QString& text, int length) {
    // `left` with a negative count returns the whole string, so the clamp makes a negative
    // `length` yield "" instead; for example, "12a34" with -1 gives "".
    return digits::digitsOnly(text).left(qMax(0, length));
}

QString SignInFormat::initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("؟");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    // Starting at 0, this is the end of the first grapheme, or -1 when no boundary is found; the
    // `1` below covers that case. For example, "  Ali " trims to "Ali" and yields "A".
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1);
}

} // namespace pelmora::qml
