// The identity records as read from the service's replies: every field of
// the status, a registered address, the probe's challenge and verdict, the
// defaults of missing and null keys, texts kept as written, booleans true
// only for JSON true, the block reasons, whether the current address is
// registerable, and the replies that cannot be read. Each row names the
// properties QML reads and their expected values.
#include "core/network/api_exception.h"
#include "features/identity/authorized_ip.h"
#include "features/identity/identity_status.h"
#include "features/identity/probe_challenge.h"
#include "features/identity/probe_result.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QtTest>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

/// A JSON object written with single quotes, which stand for double quotes.
QJsonObject json(const QString& text) {
    QByteArray written = text.toUtf8();
    // Every single quote becomes a double quote, so a row's texts can hold no apostrophe; the
    // quotes in a row serve only as JSON delimiters.
    written.replace('\'', '"');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(written, &error);
    // A malformed row stops the whole run. Returning an empty object instead would let a typo pass
    // as a reply full of defaults.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in a row: %s", qPrintable(text));
    return document.object();
}

/// The properties of `record` named in `expected`, as QML reads them; the
/// addresses of a status's `ips` as "<id> <ip>".
template <typename T> QVariantMap read(const T& record, const QVariantMap& expected) {
    QVariantMap seen;
    // Properties are found through T's static meta-object, the same property table QML reads. A
    // name in `expected` must therefore be a declared property, not merely a C++ getter.
    const QMetaObject& meta = T::staticMetaObject;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const int index = meta.indexOfProperty(qPrintable(it.key()));
        // An unknown name is a mistake in the row. It aborts rather than being compared as an
        // invalid QVariant, which would wrongly match `none`.
        if (index < 0)
            qFatal("no property %s", qPrintable(it.key()));
        // readOnGadget reads the value straight from the record's address, since these records are
        // gadgets and not QObjects.
        QVariant value = meta.property(index).readOnGadget(&record);
        // Any list-valued property is read as a status's `ips`. For example, entries {id 7, ip A}
        // and {id 9} become "7 A" and "9 ", with a trailing space because the missing ip reads as
        // an empty string.
        if (value.metaType() == QMetaType::fromType<QVariantList>()) {
            QStringList entries;
            for (const QVariant& entry : value.toList()) {
                const auto address = entry.value<AuthorizedIp>();
                entries << QStringLiteral("%1 %2").arg(address.id()).arg(address.ip());
            }
            value = entries;
        } else if (value.metaType().flags().testFlag(QMetaType::IsEnumeration)) {
            value = QStringLiteral("%1:%2")
                        .arg(QString::fromLatin1(value.metaType().name()))
                        .arg(value.toInt());
        }
        // Only the keys named in `expected` are read, so a row checks just the properties it lists
        // and leaves the rest unchecked.
        seen.insert(it.key(), value);
    }
    return seen;
}

/// An enumerator as `read` writes it.
template <typename E> QVariant enumerator(E value) {
    // This must format exactly as `read` does for enumerations; any difference would fail every
    // block-reason and outcome row.
    return QStringLiteral("%1:%2")
        .arg(QString::fromLatin1(QMetaType::fromType<E>().name()))
        .arg(int(value));
}

// Any reader name other than status, ip or challenge falls through to ProbeResult, so the "probe"
// rows take the last branch.
QVariantMap readAs(const QString& reader, const QJsonObject& object, const QVariantMap& expected) {
    if (reader == QLatin1String("status"))
        return read(IdentityStatus::fromJson(object), expected);
    if (reader == QLatin1String("ip"))
        return read(AuthorizedIp::fromJson(object), expected);
    if (reader == QLatin1String("challenge"))
        return read(ProbeChallenge::fromJson(object), expected);
    return read(ProbeResult::fromJson(object), expected);
}

// An invalid QVariant. A property matches it only when it reads back invalid, as the rows expect
// for missing, null or empty optional texts.
const QVariant none;

} // namespace

class TstIdentityRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readers_data() {
        QTest::addColumn<QString>("reader"); // status, ip, challenge, probe
        QTest::addColumn<QString>("reply");
        // An empty map cannot mean "check nothing". It means the reply must be refused as
        // unreadable.
        QTest::addColumn<QVariantMap>("expected"); // empty: the read fails

        const QString ip = u"198.51.100.24"_s;
        // These wrap `enumerator` so each row builds its expected enum text in one short call.
        const auto reason = [](IpBlockReasonQmlNs::Reason r) { return enumerator(r); };
        const auto outcome = [](ProbeOutcome o) { return enumerator(o); };

        // With no keys at all, counts read 0, booleans false, `ips` an empty list and every
        // optional text `none`.
        QTest::newRow("status: an empty reply has every default")
            << u"status"_s << u"{}"_s
            << QVariantMap{{u"ips"_s, QStringList{}},
                           {u"activeCount"_s, qint64(0)},
                           {u"maxIps"_s, qint64(0)},
                           {u"currentIp"_s, none},
                           {u"currentIpRegistered"_s, false},
                           {u"currentIpWarning"_s, none},
                           {u"currentIpBlocked"_s, false},
                           {u"currentIpBlockReason"_s, none},
                           {u"currentIpOrg"_s, none},
                           {u"dnsIp"_s, none},
                           {u"dnsIpOrg"_s, none},
                           {u"currentIpCountry"_s, none},
                           {u"dualStack"_s, false},
                           {u"currentIpIsRegisterable"_s, false}};
        // The non-objects 5 and 'x' in `ips` are dropped. The object {'id':9} without an ip still
        // gives "9 ". The count 1.9 reads as 1, and texts keep their spaces. An empty dns_ip_org
        // reads as an empty string, not `none`. A registered address is not registerable.
        QTest::newRow("status: every field, texts as written, unused keys ignored")
            << u"status"_s
            << u"{'ips':[{'id':7,'ip':'198.51.100.24','is_active':true},5,'x',{'id':9}],"
               "'active_count':1.9,'max_ips':3,'current_ip':'198.51.100.24',"
               "'current_ip_registered':true,'current_ip_warning':' هشدار ',"
               "'current_ip_blocked':false,'current_ip_org':'مخابرات ایران',"
               "'dns_ip':'198.51.100.24','dns_ip_org':'','current_ip_country':'ایران',"
               "'dual_stack':true,'cutover_notice':{'a':1},'last_served_at':'2026-01-01'}"_s
            << QVariantMap{{u"ips"_s, QStringList{u"7 198.51.100.24"_s, u"9 "_s}},
                           {u"activeCount"_s, qint64(1)},
                           {u"maxIps"_s, qint64(3)},
                           {u"currentIp"_s, ip},
                           {u"currentIpRegistered"_s, true},
                           {u"currentIpWarning"_s, u" هشدار "_s},
                           {u"currentIpOrg"_s, u"مخابرات ایران"_s},
                           {u"dnsIp"_s, ip},
                           {u"dnsIpOrg"_s, QString()},
                           {u"currentIpCountry"_s, u"ایران"_s},
                           {u"dualStack"_s, true},
                           {u"currentIpIsRegisterable"_s, false}};
        // Null falls back to the default (max_ips 0). The text 'true' and the number 1 are not
        // JSON true, so both read false.
        QTest::newRow("status: null keys are none, booleans only for JSON true")
            << u"status"_s
            << u"{'current_ip':null,'max_ips':null,'current_ip_org':null,"
               "'current_ip_registered':'true','current_ip_blocked':1,'dual_stack':null}"_s
            << QVariantMap{{u"currentIp"_s, none},         {u"maxIps"_s, qint64(0)},
                           {u"currentIpOrg"_s, none},      {u"currentIpRegistered"_s, false},
                           {u"currentIpBlocked"_s, false}, {u"dualStack"_s, false}};
        // An empty current_ip counts as no address, and without one nothing is registerable even
        // with room below the limit.
        QTest::newRow("status: an empty current address is none")
            << u"status"_s << u"{'current_ip':'','active_count':0,'max_ips':3}"_s
            << QVariantMap{{u"currentIp"_s, none}, {u"currentIpIsRegisterable"_s, false}};
        // 2 of 3 leaves room and the address is neither registered nor blocked, so it is
        // registerable.
        QTest::newRow("status: registerable below the limit")
            << u"status"_s << u"{'current_ip':'198.51.100.24','active_count':2,'max_ips':3}"_s
            << QVariantMap{{u"currentIpIsRegisterable"_s, true}};
        // 3 of 3 is the limit itself, which already forbids registering.
        QTest::newRow("status: not registerable at the limit")
            << u"status"_s << u"{'current_ip':'198.51.100.24','active_count':3,'max_ips':3}"_s
            << QVariantMap{{u"currentIpIsRegisterable"_s, false}};
        QTest::newRow("status: not registerable when blocked")
            << u"status"_s
            << u"{'current_ip':'198.51.100.24','current_ip_blocked':true,'max_ips':3}"_s
            << QVariantMap{{u"currentIpBlocked"_s, true}, {u"currentIpIsRegisterable"_s, false}};
        QTest::newRow("status: not registerable when registered")
            << u"status"_s
            << u"{'current_ip':'198.51.100.24','current_ip_registered':true,'max_ips':3}"_s
            << QVariantMap{{u"currentIpIsRegisterable"_s, false}};
        QTest::newRow("status: block reason cgnat")
            << u"status"_s << u"{'current_ip_block_reason':'cgnat'}"_s
            << QVariantMap{{u"currentIpBlockReason"_s, reason(IpBlockReasonQmlNs::Reason::Cgnat)}};
        QTest::newRow("status: block reason datacenter")
            << u"status"_s << u"{'current_ip_block_reason':'datacenter'}"_s
            << QVariantMap{
                   {u"currentIpBlockReason"_s, reason(IpBlockReasonQmlNs::Reason::Datacenter)}};
        QTest::newRow("status: block reason foreign")
            << u"status"_s << u"{'current_ip_block_reason':'foreign'}"_s
            << QVariantMap{
                   {u"currentIpBlockReason"_s, reason(IpBlockReasonQmlNs::Reason::Foreign)}};
        // Reasons match case-sensitively: 'CGNAT' is not 'cgnat', so it reads Unknown.
        QTest::newRow("status: any other block reason is unknown")
            << u"status"_s << u"{'current_ip_block_reason':'CGNAT'}"_s
            << QVariantMap{
                   {u"currentIpBlockReason"_s, reason(IpBlockReasonQmlNs::Reason::Unknown)}};
        // An empty reason is absent rather than Unknown.
        QTest::newRow("status: an empty block reason is none")
            << u"status"_s << u"{'current_ip_block_reason':''}"_s
            << QVariantMap{{u"currentIpBlockReason"_s, none}};
        // A wrong JSON type makes the whole reply unreadable, unlike null or a missing key, which
        // fall back to defaults.
        QTest::newRow("status: ips not a list") << u"status"_s << u"{'ips':{}}"_s << QVariantMap{};
        // A non-object entry in `ips` is skipped, but an object without an id fails the whole
        // status.
        QTest::newRow("status: an address without id")
            << u"status"_s << u"{'ips':[{'ip':'x'}]}"_s << QVariantMap{};
        QTest::newRow("status: a number as the current address")
            << u"status"_s << u"{'current_ip':5}"_s << QVariantMap{};
        QTest::newRow("status: a text as a count")
            << u"status"_s << u"{'active_count':'3'}"_s << QVariantMap{};

        // The ip keeps its leading space. `label` is in the reply but is not among the properties
        // checked.
        QTest::newRow("ip: every field")
            << u"ip"_s
            << u"{'id':7,'ip':' 203.0.113.9','is_active':false,'asn_org':'ایرانسل',"
               "'is_current':true,'inactive_reason':'replaced','label':'خانه'}"_s
            << QVariantMap{{u"id"_s, qint64(7)},   {u"ip"_s, u" 203.0.113.9"_s},
                           {u"isActive"_s, false}, {u"asnOrg"_s, u"ایرانسل"_s},
                           {u"isCurrent"_s, true}, {u"inactiveReason"_s, u"replaced"_s}};
        // A missing ip reads as an empty string while a missing asn_org reads as `none`; the text
        // 'true' is not JSON true.
        QTest::newRow("ip: only the id")
            << u"ip"_s << u"{'id':3,'is_active':'true'}"_s
            << QVariantMap{{u"id"_s, qint64(3)},    {u"ip"_s, QString()},
                           {u"isActive"_s, false},  {u"asnOrg"_s, none},
                           {u"isCurrent"_s, false}, {u"inactiveReason"_s, none}};
        QTest::newRow("ip: without id") << u"ip"_s << u"{'ip':'203.0.113.9'}"_s << QVariantMap{};
        // The id must be a JSON number; its text form is refused.
        QTest::newRow("ip: a text id") << u"ip"_s << u"{'id':'3'}"_s << QVariantMap{};

        // expires_in_seconds is present but not checked by this row.
        QTest::newRow("challenge: nonce and host name")
            << u"challenge"_s
            << u"{'nonce':'ab12','hostname':'ab12.probe.r.test','expires_in_seconds':60}"_s
            << QVariantMap{{u"nonce"_s, u"ab12"_s}, {u"hostname"_s, u"ab12.probe.r.test"_s}};
        // Missing nonce and hostname read as empty strings, not as a failure.
        QTest::newRow("challenge: empty when missing")
            << u"challenge"_s << u"{}"_s
            << QVariantMap{{u"nonce"_s, QString()}, {u"hostname"_s, QString()}};

        // A null message reads as `none`.
        QTest::newRow("probe: matched with the addresses seen")
            << u"probe"_s
            << u"{'status':'matched','diagnosis':'ok','dns_ip':'198.51.100.24',"
               "'http_ip':'198.51.100.24','message':null}"_s
            << QVariantMap{{u"outcome"_s, outcome(ProbeOutcome::matched)},
                           {u"diagnosis"_s, u"ok"_s},
                           {u"dnsIp"_s, ip},
                           {u"httpIp"_s, ip},
                           {u"message"_s, none}};
        QTest::newRow("probe: mismatch with its message")
            << u"probe"_s << u"{'status':'mismatch','message':'از شبکهٔ دیگری آمد.'}"_s
            << QVariantMap{{u"outcome"_s, outcome(ProbeOutcome::mismatch)},
                           {u"message"_s, u"از شبکهٔ دیگری آمد."_s}};
        QTest::newRow("probe: expired")
            << u"probe"_s << u"{'status':'expired'}"_s
            << QVariantMap{{u"outcome"_s, outcome(ProbeOutcome::expired)}, {u"diagnosis"_s, none}};
        // Status names match case-sensitively, and any unrecognised text reads as pending rather
        // than failing.
        QTest::newRow("probe: another status is pending")
            << u"probe"_s << u"{'status':'Matched'}"_s
            << QVariantMap{{u"outcome"_s, outcome(ProbeOutcome::pending)}};
        QTest::newRow("probe: no status is pending")
            << u"probe"_s << u"{}"_s << QVariantMap{{u"outcome"_s, outcome(ProbeOutcome::pending)}};
        // A non-text status cannot be read, unlike an unknown text, which falls back to pending.
        QTest::newRow("probe: a number as the status")
            << u"probe"_s << u"{'status':1}"_s << QVariantMap{};
    }

    void readers() {
        QFETCH(QString, reader);
        QFETCH(QString, reply);
        QFETCH(QVariantMap, expected);

        const QJsonObject object = json(reply);
        if (expected.isEmpty()) {
            try {
                // With an empty map nothing would be compared. Only the throw matters here, and
                // only ApiException is caught; any other exception escapes the test.
                readAs(reader, object, {});
                QFAIL("the reply was read");
            } catch (const ApiException& error) {
                QCOMPARE(error.kind, ApiException::Kind::unreadable);
            }
            return;
        }
        // `seen` holds exactly the keys of `expected`, so comparing the maps compares each listed
        // property's value.
        QCOMPARE(readAs(reader, object, expected), expected);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstIdentityRecords)
#include "tst_identity_records.moc"
