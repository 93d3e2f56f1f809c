// The parsers of what a user types and of amounts the service sends: the
// Iranian mobile number (its normalisation, display form and the field's
// edit rule) and money. The first byte picks the parser; the rest is the
// text. The normalised number, when there is one, is always eleven ASCII
// digits starting "09"; the edit rule always gives grouped digits.
#include "core/util/digits.h"
#include "core/util/mobile_input_formatter.h"
#include "core/util/money.h"
#include "fuzz/fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace pelmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const QByteArray rest = fuzz::bytesOf(data + 1, size - 1);
    const QString text = QString::fromUtf8(rest);
    switch (data[0] % 3) {
    case 0: {
        const std::optional<QString> mobile = digits::normalizeIranMobile(text);
        if (mobile) {
            static const QRegularExpression form(QStringLiteral("^09[0-9]{9}$"));
            fuzz::require(form.match(*mobile).hasMatch(), "a normalised number is 09 + 9 digits");
            (void)digits::formatMobileForDisplay(*mobile);
        }
        (void)digits::digitsOnly(text);
        (void)digits::toWesternDigits(text);
        (void)digits::toPersianDigits(text);
        break;
    }
    case 1: {
        const int caret =
            rest.isEmpty() ? 0 : int(quint8(rest.back())) % (int(text.size()) + 2) - 1;
        const TextEditValue edited = MobileInputFormatter::formatEditUpdate(
            TextEditValue{}, TextEditValue{text, caret, caret});
        static const QRegularExpression grouped(QStringLiteral("^[0-9 ]*$"));
        fuzz::require(grouped.match(edited.text).hasMatch(), "the field holds grouped digits");
        fuzz::require(edited.selectionStart == edited.selectionEnd && edited.selectionStart >= 0 &&
                          edited.selectionStart <= edited.text.size(),
                      "a collapsed caret inside the text");
        break;
    }
    default: {
        // The amount as the service may send it: any JSON value.
        const QJsonDocument document = QJsonDocument::fromJson("[" + rest + "]");
        if (document.isArray() && !document.array().isEmpty()) {
            const Money money = Money::parse(document.array().first());
            (void)money.tomans();
        }
        (void)Money::parse(QJsonValue(text));
        break;
    }
    }
    return 0;
}
