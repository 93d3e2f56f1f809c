/*
 * Reads refund replies into RefundRequest and RefundState values. Several keys, such as the
 * invoice number and the Jalali dates, are read only to be checked and are not kept.
 * RefundState::fromJson also reads the nested evidence object and, when there is one, the nested
 * request through RefundRequest::fromJson.
 */
#include "features/billing/refund.h"

#include "features/billing/billing_json.h"

namespace pelmora {

using namespace billing_json;

RefundRequest RefundRequest::fromJson(const QJsonObject& json) {
    RefundRequest r;
    r.id = requiredInteger(json, QLatin1StringView("id"));
    (void)requiredInteger(json, QLatin1StringView("invoice_id"));
    checkText(json, QLatin1StringView("invoice_number"));
    (void)money(json, QLatin1StringView("amount_irr"));
    // The status defaults to "pending", so a reply without one reads as pending to isPending.
    r.status = textOr(json, QLatin1StringView("status"), QStringLiteral("pending"));
    r.statusLabel = textOr(json, QLatin1StringView("status_label"), QString());
    r.decisionNote = optionalText(json, QLatin1StringView("decision_note"));
    checkText(json, QLatin1StringView("created_at_jalali"));
    checkText(json, QLatin1StringView("decided_at_jalali"));
    return r;
}

RefundState RefundState::fromJson(const QJsonObject& json) {
    RefundState s;
    s.canRequest = flagOr(json, QLatin1StringView("can_request"), false);
    checkText(json, QLatin1StringView("state"));
    checkText(json, QLatin1StringView("reason"));
    s.message = textOr(json, QLatin1StringView("message"), QString());
    const QJsonObject evidence =
        optionalObject(json, QLatin1StringView("evidence")).value_or(QJsonObject());
    s.evidence.windowDays = integerOr(evidence, QLatin1StringView("window_days"), 0);
    s.evidence.queryThreshold = integerOr(evidence, QLatin1StringView("query_threshold"), 0);
    s.evidence.queriesCounted = integerOr(evidence, QLatin1StringView("queries_counted"), 0);
    checkText(evidence, QLatin1StringView("window_ends_at_jalali"));
    // The request stays empty without that object; when it is there, it is a full RefundRequest
    // and needs its own id and invoice_id.
    if (const std::optional<QJsonObject> r = optionalObject(json, QLatin1StringView("request")))
        s.request = RefundRequest::fromJson(*r);
    return s;
}

} // namespace pelmora
