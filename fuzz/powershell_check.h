/*
 * Checks that a PowerShell script the switcher built holds nothing but the fixed scripts' own
 * texts and words, numbers, and validated values. quotedTexts collects the single-quoted texts and
 * wordsOutsideQuotes the words around them. fixedScripts renders every fixed script once, with
 * made-up values, and keeps both collections as allowed sets. requireOnlyValidated then checks a
 * script against them: each quoted text must be an allowed text, a canonical address or a
 * canonical GUID, and each unquoted word must be an allowed word or an unsigned number. Any other
 * text or word aborts through require.
 */
#pragma once

#include "fuzz/fuzz_support.h"
#include "platform/dns_switch/windows/windows_dns_scripts.h"
#include "platform/process/powershell.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace pelmora::fuzz {

/// PowerShell's single-quote characters: ' and the typographic ‘ ’ ‚ ‛.
inline bool isSingleQuote(QChar c) {
    // The four quote characters count alike, so a text opened with ' may be closed with ’.
    return c == QLatin1Char('\'') || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B);
}

/// The single-quoted texts of a PowerShell script (a doubled quote inside
/// is one quote character). Every quoted text must be closed.
inline QStringList quotedTexts(const QString& script) {
    QStringList texts;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (!isSingleQuote(script.at(i)))
            continue;
        QString text;
        qsizetype j = i + 1;
        for (; j < script.size(); ++j) {
            if (isSingleQuote(script.at(j))) {
                // A quote followed by another quote adds one quote character and skips both. For
                // example, 'it''s' gives it's. A lone quote ends the text.
                if (j + 1 < script.size() && isSingleQuote(script.at(j + 1))) {
                    text += script.at(j);
                    ++j;
                    continue;
                }
                break;
            }
            text += script.at(j);
        }
        // When no closing quote is found, the loop stops at j == size and the check aborts.
        require(j < script.size(), "every quoted text of a script is closed");
        texts << text;
        // The loop's ++i then steps past the closing quote, so the search resumes after the text.
        i = j;
    }
    return texts;
}

inline bool isCanonicalAddress(const QString& text) {
    QHostAddress address;
    // Only the exact text Qt prints back for the parsed address passes, so any other spelling of
    // the same address is refused.
    if (!address.setAddress(text) || address.toString() != text)
        return false;
    // A scope (the part after %) must be all digits; a scope named with letters fails.
    for (QChar c : address.scopeId()) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

inline bool isCanonicalGuid(const QString& text) {
    // Anchored, so the braces and the 8-4-4-4-12 hex digits (either case) must be the whole text.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        "\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}")));
    return form.match(text).hasMatch();
}

/// The quoted texts and the unquoted words of the switcher's fixed scripts,
/// built with one adapter of each shape and made-up canonical values.
struct FixedScripts {
    QSet<QString> quoted;
    QSet<QString> words;
};

inline QStringList wordsOutsideQuotes(QString script) {
    // Each quote becomes one space, so a word touching a quoted text still splits off. The quoted
    // content itself is dropped.
    QString plain;
    bool inside = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (isSingleQuote(c)) {
            // A doubled quote counts as one character only inside a quoted text. Outside, two
            // quotes open and then close an empty text.
            if (inside && i + 1 < script.size() && isSingleQuote(script.at(i + 1))) {
                ++i;
                continue;
            }
            inside = !inside;
            plain += QLatin1Char(' ');
            continue;
        }
        if (!inside)
            plain += c;
    }
    // Splits on whitespace, parentheses and commas and drops empty pieces. For example, "-Index
    // 3,(x)" gives -Index, 3 and x.
    static const QRegularExpression separators(QStringLiteral("[\\s(),]+"));
    return plain.split(separators, Qt::SkipEmptyParts);
}

inline const FixedScripts& fixedScripts() {
    static const FixedScripts fixed = [] {
        namespace S = WindowsDnsScripts;
        const QString guid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
        const QList<S::AdapterSettings> adapters{
            {1, guid, QStringList{}, std::nullopt},
            {2, guid, QStringList{QStringLiteral("10.0.0.1")}, QStringList{}}};
        // All fixed scripts are joined into one text. quotedTexts aborts here at start-up if a
        // quote is left open, since it would pair with the next script's quote.
        const QString all =
            PowerShell::withUtf8Output(QString()) + S::isElevated() + S::currentConfiguration() +
            S::adapterSettings() + S::pointAt(QStringLiteral("127.0.0.1"), true, adapters) +
            S::restoreAdapters(adapters) + S::restoreFallbackLine() + S::clearCacheLine() +
            S::restoreResetLine(0) + S::restoreServersLine(0, {QStringLiteral("10.0.0.1")}) +
            S::deadlineGuard(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
        FixedScripts made;
        const QStringList quoted = quotedTexts(all);
        made.quoted = QSet<QString>(quoted.begin(), quoted.end());
        const QStringList words = wordsOutsideQuotes(all);
        made.words = QSet<QString>(words.begin(), words.end());
        return made;
    }();
    return fixed;
}

/// A script the switcher built holds only its own fixed texts and words,
/// interface indexes, and values that passed validation.
inline void requireOnlyValidated(const QString& script) {
    const FixedScripts& fixed = fixedScripts();
    for (const QString& text : quotedTexts(script)) {
        require(fixed.quoted.contains(text) || isCanonicalAddress(text) || isCanonicalGuid(text),
                "a script quotes only its own texts and validated values");
    }
    for (const QString& word : wordsOutsideQuotes(script)) {
        bool number = false;
        // The parsed value is discarded; only whether the word reads as an unsigned integer
        // matters, so an index such as 12 passes.
        word.toULongLong(&number);
        require(number || fixed.words.contains(word),
                "outside quotes a script holds only its own words and numbers");
    }
}

} // namespace pelmora::fuzz
