// Every Persian text the product shows keeps its zero-width non-joiners
// (U+200C): the string literals of core/, features/, platform/, app/ and ui/
// (C++ and QML) are read and each Persian word is checked against the joined
// forms that lose a half-space most often. The rules are curated so that
// words which only look alike («میان», «میز», «تنها», «الهام») pass; the few
// that a rule cannot tell apart sit in kKnownWords.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <algorithm>

namespace {

constexpr QChar kZwnj(0x200C);

// A place where a half-space is missing: the line and the joined word.
struct Finding {
    int line = 0;
    QString word;
};

// Words that a rule below matches but that are spelled joined on purpose.
const QSet<QString> kKnownWords{
    QStringLiteral("میدانی"), // «میدان» + «ی» (a square's), not «می‌دانی»
    QStringLiteral("انتهای"), QStringLiteral("منتهای"),  QStringLiteral("اشتهای"),
    QStringLiteral("تنهای"),  QStringLiteral("فقهای"),   QStringLiteral("بهای"),
    QStringLiteral("الهام"),  QStringLiteral("ابهام"),   QStringLiteral("ایهام"),
    QStringLiteral("اتهام"),  QStringLiteral("استفهام"), QStringLiteral("سهام"),
};

// Present stems take a personal ending («می‌کند»); past stems may stand alone
// («می‌شد»). A present stem alone («میدان», «میگو») is never matched.
const QString kPresentStems = QStringLiteral(
    "شو|کن|رو|ده|توان|فرست|خواه|گیر|گرد|گردان|آی|آ|دان|بین|یاب|زن|گذار|رس|رسان|کش|خور|گوی|گو|نویس|"
    "خوان|پذیر|ساز|دار|گذر|بر|آور|افت|مان|پرس|شناس|بند|پوش|بخش|کوش|فهم|آموز|نشین|ایست|افزا|فروش|خر|"
    "پرداز|شمار|جو|کاه|ریز|چرخ|گشا|نما|فرما|کار|چین|خواب|ترس|سوز");
const QString kPastStems =
    QStringLiteral("شد|کرد|رفت|داد|توانست|فرستاد|خواست|گرفت|گشت|آمد|دانست|دید|یافت|زد|گذاشت|رسید|"
                   "رساند|کشید|خورد|گفت|نوشت|خواند|پذیرفت|ساخت|داشت|گذشت|برد|آورد|افتاد|ماند|پرسید|"
                   "شناخت|بست|پوشید|بخشید|کوشید|فهمید|آموخت|نشست|ایستاد|افزود|فروخت|خرید|پرداخت|"
                   "شمرد|جست|ریخت|چرخید|گشود|بود|نمود|فرمود|ترسید");
// Nouns of the product's texts whose plural is written «…‌ها».
const QString kPluralStems = QStringLiteral(
    "درخواست|سرویس|پرسش|نشانی|پیام|کاربر|سرور|پلن|آن|این|اتصال|کارت|حساب|تراکنش|اعلان|پورت|فایل|"
    "روز|ساعت|سال|مرورگر|پاسخ|رمز|کد|آدرس|بخش|سایت|وبسایت|عدد|کلید|تغییر|گزارش|هشدار|رویداد|مسیر|"
    "ترافیک|قابلیت|امکان|ویژگی|اپلیکیشن|پرداخت|فعالیت|کشور|زبان|شهر|مورد|تلاش|لینک|مقدار|دسترسی|"
    "محدودیت|قانون|فهرست|گروه|تب|نتیجه|تنظیم|اینترنت|کاربری|اشتراک");
// Letters that join to the letter after them: a «ه» after one of these that
// runs into «ای»/«ام»/… is a missing half-space whichever way it is read.
const QString kJoining = QStringLiteral("بپتثجچحخسشصضطظعغفقکگلمنهیئ");

const QList<QRegularExpression>& rules() {
    static const QList<QRegularExpression> all{
        // «می»/«نمی» before a verb: «میشود», «نمیتواند», «میکرد».
        QRegularExpression(
            QStringLiteral("^ن?می(?:(?:%1)(?:م|ی|د|یم|ید|ند)|(?:%2)(?:م|ی|یم|ید|ند)?)$")
                .arg(kPresentStems, kPastStems)),
        QRegularExpression(QStringLiteral("^ن?میتوان$")),
        // The plural after a known noun or after a final «ه»: «درخواستها», «صفحههای».
        QRegularExpression(
            QStringLiteral("^(?:(?:%1)|.+ه)(?:ها|های|هایی|هایش|هایشان|هایتان|هایمان)$")
                .arg(kPluralStems)),
        // «ای»/«ام»/«اید»/«ایم»/«اند» after a final «ه»: «شبکهای», «خستهاید».
        QRegularExpression(QStringLiteral("^.*[%1]ه(?:ای|ام|اید|ایم|اند)$").arg(kJoining)),
        // The same suffixes after a consonant, where no rule can tell: curated.
        QRegularExpression(QStringLiteral("^وصل(?:اید|ایم|ام|اند)$")),
        // The «بی» prefix: «بیپاسخ», «بیسیم».
        QRegularExpression(QStringLiteral(
            "^بی(?:پاسخ|اثر|نتیجه|معنی|نام|شمار|دلیل|خطر|اعتبار|سیم|صدا|پایان|نهایت|اطلاع|وقفه|حد|"
            "موقع|کیفیت|ارزش|فایده|درنگ|طرف|تفاوت|توجه|دقت|نظیر|سابقه)")),
        // Compounds: «به‌روزرسانی», «ثبت‌نام», «راه‌اندازی»,
        // «پیش‌فرض»,
        // «لپ‌تاپ».
        QRegularExpression(QStringLiteral(
            "^(?:بهروز|ثبتنام|راهانداز|پیشفرض|پسزمینه|پیشنمایش|راستکلیک|چپکلیک|لپتاپ)")),
        // «…‌شده»: «ارسال‌شده», «رمزنگاری‌شده».
        QRegularExpression(QStringLiteral(
            "^(?:ارسال|ثبت|رمزنگاری|ذخیره|انجام|تعریف|حذف|تایید|تأیید|مسدود|فعال|غیرفعال|قطع|وصل|"
            "پرداخت|دریافت|نصب|انتخاب|محدود|متصل|بارگذاری|شناخته|پیدا|باطل|صادر|منقضی|لغو|رد)شده")),
    };
    return all;
}

bool isArabicLetter(QChar c) {
    const ushort u = c.unicode();
    return (u >= 0x0620 && u <= 0x065F) || u == 0x0670 || (u >= 0x066E && u <= 0x06D3) ||
           u == 0x06D5 || (u >= 0x06FA && u <= 0x06FC) || u == 0x06FF;
}

// The word as the rules spell it: Persian «ی»/«ک», no diacritics.
QString normalized(const QString& word) {
    QString out;
    for (QChar c : word) {
        const ushort u = c.unicode();
        if ((u >= 0x064B && u <= 0x065F) || u == 0x0670)
            continue;
        out += u == 0x064A ? QChar(0x06CC) : u == 0x0643 ? QChar(0x06A9) : c;
    }
    return out;
}

bool isJoinedForm(const QString& part) {
    const QString word = normalized(part);
    if (kKnownWords.contains(word))
        return false;
    for (const QRegularExpression& rule : rules()) {
        if (rule.match(word).hasMatch())
            return true;
    }
    return false;
}

// The joined forms in one text. A half-space splits a word into parts, and
// each part is checked alone: «می‌شود» is «می» and «شود».
QList<QString> joinedForms(const QString& text) {
    QList<QString> found;
    QString part;
    auto flush = [&] {
        if (!part.isEmpty() && isJoinedForm(part))
            found.append(part);
        part.clear();
    };
    for (QChar c : text) {
        if (isArabicLetter(c))
            part += c;
        else
            flush();
    }
    flush();
    return found;
}

// The string literals of a C++ or QML source with the line each starts on;
// comments, character literals and digit separators are skipped.
QList<std::pair<int, QString>> stringLiterals(const QString& source, bool qml) {
    QList<std::pair<int, QString>> literals;
    int line = 1;
    const qsizetype n = source.size();
    auto at = [&](qsizetype i) { return i < n ? source.at(i) : QChar(); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        if (c == u'\n') {
            ++line;
        } else if (c == u'/' && at(i + 1) == u'/') {
            while (i + 1 < n && source.at(i + 1) != u'\n')
                ++i;
        } else if (c == u'/' && at(i + 1) == u'*') {
            i += 2;
            while (i < n && !(source.at(i) == u'*' && at(i + 1) == u'/')) {
                if (source.at(i) == u'\n')
                    ++line;
                ++i;
            }
            ++i;
        } else if (!qml && c == u'R' && at(i + 1) == u'"') {
            const qsizetype open = source.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
            qsizetype end = source.indexOf(close, open + 1);
            if (end < 0)
                end = n;
            const QString text = source.mid(open + 1, end - open - 1);
            literals.append({line, text});
            line += int(text.count(u'\n'));
            i = end + close.size() - 1;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source.at(i - 1).isLetterOrNumber()))) {
            const int start = line;
            QString text;
            for (++i; i < n && source.at(i) != c; ++i) {
                if (source.at(i) == u'\\')
                    text += source.at(i++);
                if (i < n && source.at(i) == u'\n')
                    ++line;
                if (i < n)
                    text += source.at(i);
            }
            if (c == u'"' || qml)
                literals.append({start, text});
        }
    }
    return literals;
}

QList<Finding> findingsIn(const QString& source, bool qml) {
    QList<Finding> findings;
    for (const auto& [line, text] : stringLiterals(source, qml)) {
        for (const QString& word : joinedForms(text))
            findings.append({line, word});
    }
    return findings;
}

} // namespace

class TestPersianTypography : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("joined");
        const QString z(kZwnj);
        auto joined = [](const char* word) { return QStringList{QString::fromUtf8(word)}; };
        const QStringList none;
        struct Row {
            const char* name;
            const char* text;
            bool isJoined;
        };
        const Row rows[] = {
            {"mi + present stem", "میشود", true},
            {"nemi + present stem", "نمیتواند", true},
            {"mi + past stem", "میکرد", true},
            {"mi + present stem, plural ending", "نمیفرستند", true},
            {"impersonal", "نمیتوان", true},
            {"plural of a known noun", "درخواستها", true},
            {"plural after a final he", "صفحههای", true},
            {"ezafe after a final he", "شبکهای", true},
            {"verb ending after a final he", "خستهاید", true},
            {"verb ending after a consonant", "وصلاید", true},
            {"bi prefix", "بیپاسخ", true},
            {"compound be-ruz", "بهروزرسانی", true},
            {"compound sabt-e nam", "ثبتنام", true},
            {"compound rah-andazi", "راهاندازی", true},
            {"compound with shode", "رمزنگاریشده", true},
            {"compound ersal-shode", "ارسالشده", true},
            {"between", "میان", false},
            {"table", "میز", false},
            {"wish", "میل", false},
            {"mine", "مین", false},
            {"million", "میلیون", false},
            {"square", "میدان", false},
            {"amount", "میزان", false},
            {"shrimp", "میگو", false},
            {"homeland", "میهن", false},
            {"this very", "همین", false},
            {"brand name", "پلمورا", false},
            {"again", "مجدد", false},
            {"alone", "تنها", false},
            {"end of", "انتهای", false},
            {"inspiration", "الهام", false},
            {"more", "بیشتر", false},
            {"patient", "بیمار", false},
            {"outside", "بیرون", false},
            {"final", "نهایی", false},
            {"release", "رهایی", false},
            {"tomans", "تومان", false},
        };
        for (const Row& row : rows) {
            QTest::newRow(row.name)
                << QString::fromUtf8(row.text) << (row.isJoined ? joined(row.text) : none);
        }
        QTest::newRow("half-spaces restored")
            << QStringLiteral("می") + z + QStringLiteral("شود، درخواست") + z +
                   QStringLiteral("ها، شبکه") + z + QStringLiteral("ای، بی") + z +
                   QStringLiteral("پاسخ، به") + z + QStringLiteral("روزرسانی، ارسال") + z +
                   QStringLiteral("شده")
            << none;
        QTest::newRow("in a sentence")
            << QStringLiteral("اتصال برقرار است، اما ویندوز پرسشهای DNS را نمیفرستد.")
            << QStringList{QStringLiteral("پرسشهای"), QStringLiteral("نمیفرستد")};
    }

    void words() {
        QFETCH(QString, text);
        QFETCH(QStringList, joined);
        QCOMPARE(joinedForms(text), joined);
    }

    // Only string literals are texts; their lines are counted across comments
    // and multi-line raw strings.
    void literals_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("qml");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("comment") << QStringLiteral("// میشود\n/* میشود\n */ x;") << false
                                 << QList<int>{};
        QTest::newRow("literal after a block comment")
            << QStringLiteral("/* a\nb */\nf(\"نمیشود\");") << false << QList<int>{3};
        QTest::newRow("raw string")
            << QStringLiteral("x = R\"(a\nمیشود)\";\ny(\"میشود\");") << false << QList<int>{1, 3};
        QTest::newRow("escaped quote")
            << QStringLiteral("f(\"\\\"//\", \"میشود\");") << false << QList<int>{1};
        QTest::newRow("digit separator and char literal")
            << QStringLiteral("n = 1'000; c = '\"'; f(\"میشود\");") << false << QList<int>{1};
        QTest::newRow("QML single quotes")
            << QStringLiteral("Text {\n    text: 'میشود'\n}") << true << QList<int>{2};
    }

    void literals() {
        QFETCH(QString, source);
        QFETCH(bool, qml);
        QFETCH(QList<int>, lines);
        QList<int> found;
        for (const Finding& finding : findingsIn(source, qml))
            found.append(finding.line);
        QCOMPARE(found, lines);
    }

    void productTexts() {
        const QString root = qEnvironmentVariable("PELMORA_TEST_SOURCE_DIR");
        QVERIFY2(!root.isEmpty(), "PELMORA_TEST_SOURCE_DIR is not set (CTest sets it)");
        QStringList problems;
        int persianFiles = 0;
        const QStringList dirs{QStringLiteral("core"), QStringLiteral("features"),
                               QStringLiteral("platform"), QStringLiteral("app"),
                               QStringLiteral("ui")};
        for (const QString& dir : dirs) {
            QDirIterator it(root + u'/' + dir,
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                             QStringLiteral("*.qml"), QStringLiteral("*.js")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                const QString source = QString::fromUtf8(file.readAll());
                if (std::any_of(source.begin(), source.end(), isArabicLetter))
                    ++persianFiles;
                const bool qml = !path.endsWith(u".cpp") && !path.endsWith(u".h");
                for (const Finding& finding : findingsIn(source, qml)) {
                    problems.append(QStringLiteral("%1:%2: «%3» is missing a half-space (U+200C)")
                                        .arg(QDir(root).relativeFilePath(path))
                                        .arg(finding.line)
                                        .arg(finding.word));
                }
            }
        }
        QVERIFY2(persianFiles > 0, "no Persian text found: is the source root right?");
        QVERIFY2(problems.isEmpty(), qPrintable(u'\n' + problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestPersianTypography)
#include "tst_persian_typography.moc"
