#include "core/util/mobile_input_formatter.h"

#include "core/util/digits.h"

#include <QtGlobal>

namespace pelmora {

namespace {

constexpr qsizetype maxDigits = 11;

} // namespace

QString MobileInputFormatter::group(const QString& digits) {
    QString out;
    out.reserve(digits.size() + 2);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i == 4 || i == 7)
            out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}

TextEditValue MobileInputFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                     const TextEditValue& newValue) {
    Q_UNUSED(oldValue)

    const QString digits = digits::digitsOnly(newValue.text).left(maxDigits);

    // How many digits the caret follows. This may exceed what was kept (a
    // digit typed past the eleventh); the walk below then stops at the end.
    qsizetype count = digits.size();
    if (newValue.selectionEnd >= 0) {
        const qsizetype caret = qMin(qsizetype(newValue.selectionEnd), newValue.text.size());
        count = digits::digitsOnly(newValue.text.left(caret)).size();
    }

    const QString shown = group(digits);

    // Stop right after the count-th digit, before any space that follows it,
    // so that the caret stays next to the digit it followed.
    qsizetype position = 0;
    qsizetype passed = 0;
    while (position < shown.size() && passed < count) {
        if (shown.at(position) != QLatin1Char(' '))
            ++passed;
        ++position;
    }

    const int caret = int(position);
    return TextEditValue{shown, caret, caret};
}

} // namespace pelmora
