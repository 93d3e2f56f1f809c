// The Windows switcher's saved adapter data, everything that happens before
// a restore script is built: the JSON, both saved formats, every entry's
// validation. Whatever the saved text, the script built from it may only
// hold the fixed scripts' own quoted texts and values that passed
// validation (canonical IP addresses and GUIDs): a finding otherwise. This
// is the check that no script is ever built from an entry that fails
// validation.
#include "fuzz/fuzz_support.h"
#include "platform/dns_switch/windows/windows_dns_scripts.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

using namespace pelmora;

namespace {

/// The single-quoted texts of a PowerShell script ('' inside is one quote).
QStringList quotedTexts(const QString& script) {
    QStringList texts;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script.at(i) != QLatin1Char('\''))
            continue;
        QString text;
        qsizetype j = i + 1;
        for (; j < script.size(); ++j) {
            if (script.at(j) == QLatin1Char('\'')) {
                if (j + 1 < script.size() && script.at(j + 1) == QLatin1Char('\'')) {
                    text += QLatin1Char('\'');
                    ++j;
                    continue;
                }
                break;
            }
            text += script.at(j);
        }
        fuzz::require(j < script.size(), "every quoted text of the script is closed");
        texts << text;
        i = j;
    }
    return texts;
}

/// The quoted texts the fixed scripts themselves hold.
const QSet<QString>& fixedTexts() {
    static const QSet<QString> texts = [] {
        namespace S = WindowsDnsScripts;
        const QString fixed = S::restoreAdapters({}) + S::restoreFallbackLine() +
                              S::clearCacheLine() + S::restoreResetLine(0) +
                              S::restoreServersLine(0, {});
        const QStringList list = quotedTexts(fixed);
        return QSet<QString>(list.begin(), list.end());
    }();
    return texts;
}

bool isCanonicalAddress(const QString& text) {
    QHostAddress address;
    if (!address.setAddress(text) || address.toString() != text)
        return false;
    for (QChar c : address.scopeId()) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

bool isCanonicalGuid(const QString& text) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        "\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}")));
    return form.match(text).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fixedTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString saved = QString::fromUtf8(fuzz::bytesOf(data, size));
    const WindowsDnsSwitcher::RestorePlan plan = WindowsDnsSwitcher::planRestore(saved);
    fuzz::require(!plan.script.isEmpty(), "every saved text gives a restore script");
    for (const QString& text : quotedTexts(plan.script)) {
        fuzz::require(fixedTexts().contains(text) || isCanonicalAddress(text) ||
                          isCanonicalGuid(text),
                      "the script quotes only its own texts and validated values");
    }
    // Outside quotes, the only values are interface indexes (digits).
    QString unquoted = plan.script;
    static const QRegularExpression quoted(QStringLiteral("'(?:[^']|'')*'"));
    unquoted.remove(quoted);
    static const QSet<QString> fixedWords = [] {
        namespace S = WindowsDnsScripts;
        // The fixed scripts, with one adapter of each shape for the words
        // around an adapter's values.
        const QString guid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
        QString fixed =
            S::restoreAdapters({{1, guid, QStringList{}, std::nullopt},
                                {2, guid, QStringList{QStringLiteral("::1")}, QStringList{}}}) +
            S::restoreFallbackLine() + S::clearCacheLine() + S::restoreResetLine(0) +
            S::restoreServersLine(0, {});
        fixed.remove(quoted);
        const QStringList words =
            fixed.split(QRegularExpression(QStringLiteral("[\\s(),]+")), Qt::SkipEmptyParts);
        return QSet<QString>(words.begin(), words.end());
    }();
    const QStringList words =
        unquoted.split(QRegularExpression(QStringLiteral("[\\s(),]+")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        bool number = false;
        word.toUInt(&number);
        fuzz::require(number || fixedWords.contains(word),
                      "outside quotes the script holds only its own words and indexes");
    }
    return 0;
}
