#include "features/account/qml/sign_in_format.h"

#include "core/util/digits.h"
#include "core/util/mobile_input_formatter.h"

namespace pelmora::qml {

QVariantMap SignInFormat::mobileEdit(const QString& text, int caret) {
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
    return digits::digitsOnly(text).left(qMax(0, length));
}

} // namespace pelmora::qml
