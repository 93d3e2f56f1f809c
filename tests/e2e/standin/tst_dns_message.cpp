// The stand-in's DNS message code: hostile input is refused, never read past
// its end; well-formed queries are read as sent; responses and the zone's
// answers carry the right bytes.
#include "tools/standin/dns_message.h"
#include "tools/standin/zone.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace pelmora::standin;

namespace {

// Each int is narrowed to its low byte, so wire bytes above 127, such as 0xC0, can be written as
// plain numbers.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int v : values)
        out.append(static_cast<char>(v));
    return out;
}

/// A query header: id 0x1234, recursion desired, the given section counts.
QByteArray header(int qd = 1, int an = 0, int ns = 0, int ar = 0, int flags = 0x0100) {
    // The twelve bytes are big-endian: id, flags, then the question, answer, authority and
    // additional counts. For example, header(1, 0, 0, 1) ends 0,1, 0,0, 0,0, 0,1, and the default
    // flags 0x0100 set only recursion desired.
    return bytes({0x12, 0x34, flags >> 8, flags & 0xFF, qd >> 8, qd & 0xFF, an >> 8, an & 0xFF,
                  ns >> 8, ns & 0xFF, ar >> 8, ar & 0xFF});
}

// Type A (1) and class IN (1) as two big-endian 16-bit fields, the tail of every question built
// here.
const QByteArray kTypeAClassIn = bytes({0, 1, 0, 1});
// demo.pelmora.test in wire form: each label is prefixed by its length and the name ends with a
// zero byte, 19 bytes in all. After a header the name spans offsets 12 to 30, and type and class
// end at 35.
const QByteArray kDemoName =
    bytes({4, 'd', 'e', 'm', 'o', 7, 'p', 'e', 'l', 'm', 'o', 'r', 'a', 4, 't', 'e', 's', 't', 0});

/// An EDNS OPT record as resolvers append it: root owner, UDP size 1232.
const QByteArray kOptRecord = bytes({0, 0, 41, 0x04, 0xD0, 0, 0, 0, 0, 0, 0});

// One decoded answer record. Its owner and class are checked by answersOf but not kept.
struct Answer {
    quint16 type;
    quint32 ttl;
    QByteArray rdata;
};

/// Reads the answers of a response built by buildDnsResponse: the question is
/// the query's, each answer's owner is a pointer to it.
std::optional<QList<Answer>> answersOf(const QByteArray& response, qsizetype questionEnd) {
    // The answer count comes from header bytes 6–7.
    const int count = (static_cast<quint8>(response[6]) << 8) | static_cast<quint8>(response[7]);
    QList<Answer> answers;
    qsizetype pos = questionEnd;
    auto u16 = [&response](qsizetype at) {
        return static_cast<quint16>((static_cast<quint8>(response[at]) << 8) |
                                    static_cast<quint8>(response[at + 1]));
    };
    // Each answer's fixed part is 12 bytes: owner, type, class, TTL (4 bytes) and data length. The
    // owner must be exactly the pointer 0xC00C, to offset 12 where the question's name starts.
    for (int i = 0; i < count; ++i) {
        if (pos + 12 > response.size() || u16(pos) != 0xC00C || u16(pos + 4) != kDnsClassIn)
            return std::nullopt;
        const quint16 length = u16(pos + 10);
        // Refuses an answer whose declared data would run past the response.
        if (pos + 12 + length > response.size())
            return std::nullopt;
        answers.append({u16(pos + 2), (quint32(u16(pos + 6)) << 16) | u16(pos + 8),
                        response.mid(pos + 12, length)});
        pos += 12 + length;
    }
    // Any bytes left after the last answer make the result nullopt, so authority or additional
    // records would fail this reader.
    if (pos != response.size())
        return std::nullopt;
    return answers;
}

QByteArray ipv4(const char* text) {
    const quint32 v = QHostAddress(QString::fromLatin1(text)).toIPv4Address();
    return bytes({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
}

// The address's 16 bytes in network order, the form of an AAAA record's data.
QByteArray ipv6(const char* text) {
    const Q_IPV6ADDR v = QHostAddress(QString::fromLatin1(text)).toIPv6Address();
    return QByteArray(reinterpret_cast<const char*>(v.c), 16);
}

} // namespace

// Only byte parsing is tested, so no Qt application object is created.
class TestDnsMessage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesHostileInput_data();
    void refusesHostileInput();
    void refusesEveryTruncation();
    void survivesRandomBytes();
    void readsQueries_data();
    void readsQueries();
    void responseEchoesQuery();
    void formErrKeepsId_data();
    void formErrKeepsId();
    void zoneAnswers_data();
    void zoneAnswers();
    void buildQueryRefusesBadNames_data();
    void buildQueryRefusesBadNames();
};

// Each row pairs a wire message with a fragment that the parser's error text must contain.
void TestDnsMessage::refusesHostileInput_data() {
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("reason");

    QTest::newRow("zero length") << QByteArray() << QStringLiteral("shorter than a DNS header");
    // Eleven bytes, one short of the fixed 12-byte header.
    QTest::newRow("truncated header")
        << header().left(11) << QStringLiteral("shorter than a DNS header");
    // The header announces one question but nothing follows it.
    QTest::newRow("header only") << header() << QStringLiteral("name runs past the end");
    // A label of 63 bytes, with only two bytes left after its length.
    QTest::newRow("label longer than the rest")
        << header() + bytes({63, 'a', 'b'}) << QStringLiteral("label runs past the end");
    QTest::newRow("name without its final zero")
        << header() + bytes({4, 'd', 'e', 'm', 'o'}) << QStringLiteral("name runs past the end");
    // The pointer's low 14 bits give offset 255, which is not before the name at offset 12, so it
    // is refused as a forward pointer.
    QTest::newRow("pointer past the end") << header() + bytes({0xC0, 0xFF}) + kTypeAClassIn
                                          << QStringLiteral("does not point backwards");
    // Only the first byte of a two-byte pointer is present.
    QTest::newRow("pointer cut in half")
        << header() + bytes({0xC0}) << QStringLiteral("pointer runs past the end");
    // A pointer at offset 12 to offset 12 would loop forever if it were followed.
    QTest::newRow("pointer to itself") << header() + bytes({0xC0, 12}) + kTypeAClassIn
                                       << QStringLiteral("does not point backwards");
    // The first pointer, at 12, points forward to 14, so it is refused before the loop back to 12
    // can be followed.
    QTest::newRow("two pointers in a loop")
        << header() + bytes({0xC0, 14, 0xC0, 12}) + kTypeAClassIn
        << QStringLiteral("does not point backwards");
    // The owner starts at offset 35 (12 + 19 + 4). Its pointer at offset 37 points back to 35,
    // which lies behind the pointer but at its own name's start. So "backwards" must be measured
    // from where the name began.
    QTest::newRow("owner name pointing back to its own start")
        << header(1, 1) + kDemoName + kTypeAClassIn + bytes({1, 'x', 0xC0, 35})
        << QStringLiteral("does not point backwards");
    // Five labels of 63 bytes with their length bytes make 320 bytes, 321 with the root zero, past
    // the 255 limit.
    QByteArray longName;
    for (int i = 0; i < 5; ++i)
        longName += char(63) + QByteArray(63, 'a');
    QTest::newRow("name longer than 255 bytes")
        << header() + longName + bytes({0}) + kTypeAClassIn << QStringLiteral("longer than 255");
    // Length bytes whose top two bits are 01 or 10 are neither a plain length nor a pointer.
    QTest::newRow("reserved label type 0x40")
        << header() + bytes({0x41, 'a', 0}) + kTypeAClassIn << QStringLiteral("unknown label type");
    QTest::newRow("reserved label type 0x80")
        << header() + bytes({0x81, 'a', 0}) + kTypeAClassIn << QStringLiteral("unknown label type");
    // The name and type are present but the two class bytes are missing.
    QTest::newRow("question without class")
        << header() + kDemoName + bytes({0, 1}) << QStringLiteral("question runs past the end");
    // Flags 0x8180 set the response bit.
    QTest::newRow("a response") << header(1, 0, 0, 0, 0x8180) + kDemoName + kTypeAClassIn
                                << QStringLiteral("is a response");
    QTest::newRow("no question") << header(0) << QStringLiteral("no question");
    // Both questions are well-formed; the count alone is refused.
    QTest::newRow("two questions")
        << header(2) + kDemoName + kTypeAClassIn + kDemoName + kTypeAClassIn
        << QStringLiteral("more than one question");
    // The header announces one additional record that is absent.
    QTest::newRow("additional record announced, missing")
        << header(1, 0, 0, 1) + kDemoName + kTypeAClassIn << QStringLiteral("runs past the end");
    // An OPT record whose data length is 0xFFFF, with only two bytes after it.
    QTest::newRow("record data longer than the message")
        << header(1, 0, 0, 1) + kDemoName + kTypeAClassIn +
               bytes({0, 0, 41, 4, 0xD0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 2})
        << QStringLiteral("record data runs past the end");
    // The counts claim 65535 records in three sections but none are present; refusal must come
    // from the bytes running out.
    QTest::newRow("65535 records announced")
        << header(1, 0xFFFF, 0xFFFF, 0xFFFF) + kDemoName + kTypeAClassIn
        << QStringLiteral("runs past the end");
    // A single zero byte after an otherwise complete question.
    QTest::newRow("bytes after the question")
        << header() + kDemoName + kTypeAClassIn + bytes({0}) << QStringLiteral("bytes after");
}

// The actual error text is the failure message, so a mismatch shows what the parser said.
void TestDnsMessage::refusesHostileInput() {
    QFETCH(QByteArray, wire);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!parseDnsQuery(wire, &error).has_value());
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestDnsMessage::refusesEveryTruncation() {
    // Header, question and OPT record make 12 + 19 + 4 + 11 = 46 bytes. Every prefix from 0 to 45
    // bytes must be refused.
    const QByteArray whole = header(1, 0, 0, 1) + kDemoName + kTypeAClassIn + kOptRecord;
    QVERIFY(parseDnsQuery(whole).has_value());
    for (qsizetype length = 0; length < whole.size(); ++length) {
        // A copy of exactly `length` bytes, so that a read past its end is a
        // real out-of-bounds read that the sanitizer build reports.
        const QByteArray cut = whole.left(length);
        QVERIFY2(!parseDnsQuery(cut).has_value(), qPrintable(QString::number(length)));
    }
}

// Runs 20000 rounds. Each round replaces 1 to 6 random bytes, and about one round in four is also
// cut to a random length from 0 to the full size.
void TestDnsMessage::survivesRandomBytes() {
    // Fixed seed: a failure repeats. The message either parses or is refused
    // with a reason; nothing else may happen.
    QRandomGenerator random(0x5EED);
    // The same valid query as in refusesEveryTruncation, so only the random changes decide the
    // outcome.
    const QByteArray base = header(1, 0, 0, 1) + kDemoName + kTypeAClassIn + kOptRecord;
    for (int round = 0; round < 20000; ++round) {
        QByteArray wire = base;
        const int flips = 1 + random.bounded(6);
        for (int i = 0; i < flips; ++i)
            wire[random.bounded(int(wire.size()))] = static_cast<char>(random.bounded(256));
        if (random.bounded(4) == 0)
            wire.truncate(random.bounded(int(wire.size()) + 1));
        QString error;
        const auto query = parseDnsQuery(wire, &error);
        QVERIFY(query.has_value() || !error.isEmpty());
        if (query)
            QVERIFY(query->question.name().size() <= 4 * 255);
    }
}

// Each row gives the name as sent, its lower-cased normalised form and the numeric query type.
void TestDnsMessage::readsQueries_data() {
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<int>("type");

    QTest::newRow("built by buildDnsQuery")
        << buildDnsQuery(0x1234, QStringLiteral("demo.pelmora.test"), DnsType::A)
        << QStringLiteral("demo.pelmora.test") << QStringLiteral("demo.pelmora.test") << 1;
    QTest::newRow("with an EDNS record")
        << header(1, 0, 0, 1) + kDemoName + bytes({0, 28, 0, 1}) + kOptRecord
        << QStringLiteral("demo.pelmora.test") << QStringLiteral("demo.pelmora.test") << 28;
    // Case is kept in name() and lowered only in normalisedName().
    QTest::newRow("case kept as sent")
        << header() + bytes({4, 'D', 'e', 'M', 'o', 4, 'T', 'E', 'S', 'T', 0}) + kTypeAClassIn
        << QStringLiteral("DeMo.TEST") << QStringLiteral("demo.test") << 1;
    // The root name is a single zero byte, asked with type 2, and prints as ".".
    QTest::newRow("root") << header() + bytes({0, 0, 2, 0, 1}) << QStringLiteral(".")
                          << QStringLiteral(".") << 2;
    // Two labels, "a.\x07" and a lone backslash. A dot inside a label, a control byte and a
    // backslash become decimal escapes (\046, \007, \092), and normalising leaves them as they
    // are.
    QTest::newRow("odd bytes escaped")
        << header() + bytes({3, 'a', '.', 0x07, 1, '\\', 0}) + kTypeAClassIn
        << QStringLiteral("a\\046\\007.\\092") << QStringLiteral("a\\046\\007.\\092") << 1;
    // An answer section in a query is accepted when its owner points back to the question's name
    // at offset 12.
    QTest::newRow("answer record compressed onto the question")
        << header(1, 1) + kDemoName + kTypeAClassIn +
               bytes({0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 127, 0, 0, 80})
        << QStringLiteral("demo.pelmora.test") << QStringLiteral("demo.pelmora.test") << 1;
}

// Every row must carry id 0x1234 with recursion desired, which both header() and
// buildDnsQuery(0x1234, …) provide.
void TestDnsMessage::readsQueries() {
    QFETCH(QByteArray, wire);
    QFETCH(QString, name);
    QFETCH(QString, normalised);
    QFETCH(int, type);
    QString error;
    const auto query = parseDnsQuery(wire, &error);
    QVERIFY2(query.has_value(), qPrintable(error));
    QCOMPARE(query->id, 0x1234);
    QVERIFY(query->recursionDesired());
    QCOMPARE(query->question.name(), name);
    QCOMPARE(query->question.normalisedName(), normalised);
    QCOMPARE(query->question.type, type);
    QCOMPARE(query->question.qclass, kDnsClassIn);
}

void TestDnsMessage::responseEchoesQuery() {
    const QByteArray wire = buildDnsQuery(0xBEEF, QStringLiteral("Demo.Pelmora.Test"), DnsType::A);
    const auto query = parseDnsQuery(wire);
    QVERIFY(query.has_value());
    const QByteArray response =
        buildDnsResponse(*query, DnsRcode::NoError, {{DnsType::A, 60, ipv4("127.0.0.80")}});

    QCOMPARE(response.left(2), bytes({0xBE, 0xEF}));
    // QR, AA, RD and RA set; NOERROR.
    QCOMPARE(response.mid(2, 2), bytes({0x85, 0x80}));
    // One question and one answer.
    QCOMPARE(response.mid(4, 4), bytes({0, 1, 0, 1}));
    // The question exactly as asked, case and all.
    QCOMPARE(response.mid(12, wire.size() - 12), wire.mid(12));
    // The response repeats every query byte after the header, so its answers begin at wire.size().
    const auto answers = answersOf(response, wire.size());
    QVERIFY(answers.has_value());
    QCOMPARE(answers->size(), 1);
    QCOMPARE(answers->first().type, DnsType::A);
    QCOMPARE(answers->first().ttl, 60u);
    QCOMPARE(answers->first().rdata, ipv4("127.0.0.80"));
    QCOMPARE(dnsMessageId(response), std::optional<quint16>(0xBEEF));
    QCOMPARE(dnsResponseCode(response), std::optional<quint8>(0));
}

// The answered column says whether any reply can be built: one byte cannot carry the 16-bit id.
void TestDnsMessage::formErrKeepsId_data() {
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<bool>("answered");
    QTest::newRow("one byte") << bytes({0x12}) << false;
    QTest::newRow("id only") << bytes({0x12, 0x34}) << true;
    // A name that cannot be parsed still yields a reply, because only the id is needed.
    QTest::newRow("broken name") << header() + bytes({0xC0, 0xFF}) << true;
}

void TestDnsMessage::formErrKeepsId() {
    QFETCH(QByteArray, wire);
    QFETCH(bool, answered);
    // The reply is a bare 12-byte header with the id copied, response code 1 and the response bit
    // set.
    const QByteArray response = buildFormErrResponse(wire);
    QCOMPARE(!response.isEmpty(), answered);
    if (!answered)
        return;
    QCOMPARE(response.size(), 12);
    QCOMPARE(dnsMessageId(response), std::optional<quint16>(0x1234));
    QCOMPARE(dnsResponseCode(response), std::optional<quint8>(1));
    QVERIFY((static_cast<quint8>(response[2]) & 0x80) != 0);
}

// inZone says whether the zone claims the name at all; rdata lists each answer's data in order.
void TestDnsMessage::zoneAnswers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("qclass");
    QTest::addColumn<bool>("inZone");
    QTest::addColumn<int>("rcode");
    QTest::addColumn<QList<QByteArray>>("rdata");

    const int in = kDnsClassIn;
    QTest::newRow("resolver A") << QStringLiteral("resolver.pelmora.test") << 1 << in << true << 0
                                << QList<QByteArray>{ipv4("127.0.0.1")};
    QTest::newRow("resolver AAAA") << QStringLiteral("resolver.pelmora.test") << 28 << in << true
                                   << 0 << QList<QByteArray>{ipv6("::1")};
    QTest::newRow("below the resolver, any case")
        << QStringLiteral("Probe-1a2b.Resolver.PELMORA.test") << 1 << in << true << 0
        << QList<QByteArray>{ipv4("127.0.0.1")};
    // A query for type 255 returns both records, the A record first.
    QTest::newRow("resolver ANY") << QStringLiteral("resolver.pelmora.test") << 255 << in << true
                                  << 0 << QList<QByteArray>{ipv4("127.0.0.1"), ipv6("::1")};
    QTest::newRow("resolver MX is empty")
        << QStringLiteral("resolver.pelmora.test") << 15 << in << true << 0 << QList<QByteArray>{};
    QTest::newRow("demo A") << QStringLiteral("demo.pelmora.test") << 1 << in << true << 0
                            << QList<QByteArray>{ipv4("127.0.0.80")};
    QTest::newRow("demo has no AAAA")
        << QStringLiteral("demo.pelmora.test") << 28 << in << true << 0 << QList<QByteArray>{};
    QTest::newRow("www A") << QStringLiteral("www.pelmora.test") << 1 << in << true << 0
                           << QList<QByteArray>{ipv4("127.0.0.81")};
    QTest::newRow("api AAAA") << QStringLiteral("api.pelmora.test") << 28 << in << true << 0
                              << QList<QByteArray>{ipv6("::1")};
    // Class 3 is claimed by the zone but answered with code 5 and no records.
    QTest::newRow("class CHAOS refused")
        << QStringLiteral("demo.pelmora.test") << 1 << 3 << true << 5 << QList<QByteArray>{};
    // A suffix match counts only at a label boundary.
    QTest::newRow("a name that merely ends like the resolver")
        << QStringLiteral("xresolver.pelmora.test") << 1 << in << false << 0 << QList<QByteArray>{};
    QTest::newRow("the parent domain")
        << QStringLiteral("pelmora.test") << 1 << in << false << 0 << QList<QByteArray>{};
    // Unlike names below the resolver, names below a demo name are not served.
    QTest::newRow("below a demo name")
        << QStringLiteral("x.demo.pelmora.test") << 1 << in << false << 0 << QList<QByteArray>{};
}

void TestDnsMessage::zoneAnswers() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(int, qclass);
    QFETCH(bool, inZone);
    QFETCH(int, rcode);
    QFETCH(QList<QByteArray>, rdata);

    // The zone's name is given in mixed case with a trailing dot; the lower-case rows must still
    // match it.
    const Zone zone(QStringLiteral("Resolver.Pelmora.Test."),
                    QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("::1")));
    // buildDnsQuery takes no class. Class is the question's last field, so overwriting the last
    // byte sets it to qclass, which stays below 256 in every row.
    QByteArray wire = buildDnsQuery(7, name, static_cast<quint16>(type));
    wire[wire.size() - 1] = static_cast<char>(qclass);
    const auto query = parseDnsQuery(wire);
    QVERIFY(query.has_value());
    // nullopt means the zone does not own the name.
    const std::optional<QByteArray> response = zone.answer(*query);
    QCOMPARE(response.has_value(), inZone);
    if (!inZone)
        return;
    QCOMPARE(dnsResponseCode(*response), std::optional<quint8>(rcode));
    const auto answers = answersOf(*response, wire.size());
    QVERIFY(answers.has_value());
    QList<QByteArray> got;
    for (const Answer& answer : *answers)
        got.append(answer.rdata);
    QCOMPARE(got, rdata);
}

// Each name breaks a different limit. "a..b" has an empty label. A 64-byte label is one over 63.
// Five 60-byte labels take 5 × 61 + 1 = 306 wire bytes, past 255.
void TestDnsMessage::buildQueryRefusesBadNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty label") << QStringLiteral("a..b");
    QTest::newRow("label of 64 bytes") << QString(64, QLatin1Char('a')) + QStringLiteral(".test");
    QStringList labels(5, QString(60, QLatin1Char('a')));
    QTest::newRow("name of 306 bytes") << labels.join(QLatin1Char('.'));
}

void TestDnsMessage::buildQueryRefusesBadNames() {
    QFETCH(QString, name);
    // Refusal is signalled by an empty byte array.
    QVERIFY(buildDnsQuery(1, name, DnsType::A).isEmpty());
}

// No application object is created, as the tests only build and parse bytes.
QTEST_APPLESS_MAIN(TestDnsMessage)
#include "tst_dns_message.moc"
