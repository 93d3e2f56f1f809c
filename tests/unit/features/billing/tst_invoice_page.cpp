// What the invoice screens show, from the service's JSON read through the
// real readers: a row's title, date, total and chip; the header's number,
// dates and seller; the lines with their reductions, VAT and total; the pay
// button; and the refund card in each of its cases.
#include "features/billing/invoice.h"
#include "features/billing/invoice_page.h"
#include "features/billing/refund.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace pelmora;

namespace {
// These are the Unicode left-to-right isolate and pop directional isolate. They wrap an invoice
// number so its digits and dash keep their order inside right-to-left text.
constexpr QChar kLri(0x2066);
constexpr QChar kPdi(0x2069);

// The defaults give a total of 13,200,000 rials, or 1,320,000 tomans. Each key in changes replaces
// the default of the same name or adds a new one.
QJsonObject invoiceJson(const QJsonObject& changes = {}) {
    QJsonObject json{{QStringLiteral("id"), 7},
                     {QStringLiteral("number"), QStringLiteral("1404-000007")},
                     {QStringLiteral("status"), QStringLiteral("pending")},
                     {QStringLiteral("status_label"), QStringLiteral("در انتظار پرداخت")},
                     {QStringLiteral("total_irr"), 13200000},
                     {QStringLiteral("issued_at_jalali"), QStringLiteral("1404/09/12 14:30")}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}
QJsonArray oneLine(const QString& description) {
    // A single item of 12,000,000 rials, shown as 1,200,000 tomans, with the given description.
    return QJsonArray{QJsonObject{{QStringLiteral("description"), description},
                                  {QStringLiteral("total_irr"), 12000000}}};
}
InvoicePage pageOf(const QJsonObject& json) {
    // Goes through InvoiceDetail so the header, lines and seller are read the way the detail
    // screen reads them.
    return InvoicePage::of(InvoiceDetail::fromJson(json));
}
QStringList texts(const QList<InvoiceMeta>& lines) {
    QStringList all;
    // Label and value are joined with nothing in between, so each expected string carries the
    // label's own separator.
    for (const InvoiceMeta& line : lines)
        all << line.label() + line.value();
    return all;
}
QStringList texts(const QList<AmountLine>& lines) {
    QStringList all;
    for (const AmountLine& line : lines)
        all << line.label() + QStringLiteral(" | ") + line.amount() +
                   (line.reduction() ? QStringLiteral(" | reduction") : QString());
    return all;
}
} // namespace

class TestInvoicePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRowIsTitledByItsFirstLine_data() {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("title");
        // Without a usable first line, the title falls back to the invoice number in Persian
        // digits, wrapped in the isolates.
        const QString untitled =
            QStringLiteral("فاکتور ") + kLri + QStringLiteral("۱۴۰۴-۰۰۰۰۰۷") + kPdi;
        QTest::newRow("its first line")
            << QJsonObject{{QStringLiteral("items"), oneLine(QStringLiteral("اشتراک طلایی"))}}
            << QStringLiteral("اشتراک طلایی");
        QTest::newRow("no lines: its number") << QJsonObject() << untitled;
        // A description of spaces alone counts as none.
        QTest::newRow("a line without a description: its number")
            << QJsonObject{{QStringLiteral("items"), oneLine(QStringLiteral("  "))}} << untitled;
    }
    void aRowIsTitledByItsFirstLine() {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, title);
        const InvoiceRow row = InvoiceRow::of(Invoice::fromJson(invoiceJson(changes)));
        QCOMPARE(row.title(), title);
        // The Jalali date keeps its slashes and colon and only turns its digits into Persian ones.
        QCOMPARE(row.date(), QStringLiteral("۱۴۰۴/۰۹/۱۲ ۱۴:۳۰"));
        QCOMPARE(row.total(), QStringLiteral("۱٬۳۲۰٬۰۰۰ تومان"));
        QCOMPARE(row.statusLabel(), QStringLiteral("در انتظار پرداخت"));
    }

    void theChipTakesTheColourOfTheStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<InvoiceTone>("tone");
        QTest::newRow("paid") << QStringLiteral("paid") << InvoiceTone::good;
        QTest::newRow("pending") << QStringLiteral("pending") << InvoiceTone::warning;
        // A draft is shown with the same warning tone as a pending invoice.
        QTest::newRow("draft reads as pending") << QStringLiteral("draft") << InvoiceTone::warning;
        QTest::newRow("refunded") << QStringLiteral("refunded") << InvoiceTone::info;
        QTest::newRow("cancelled") << QStringLiteral("cancelled") << InvoiceTone::muted;
        QTest::newRow("void") << QStringLiteral("void") << InvoiceTone::muted;
    }
    void theChipTakesTheColourOfTheStatus() {
        QFETCH(QString, status);
        QFETCH(InvoiceTone, tone);
        const QJsonObject json = invoiceJson({{QStringLiteral("status"), status}});
        QCOMPARE(InvoiceRow::of(Invoice::fromJson(json)).statusTone(), tone);
        // The list row and the detail page must map each status to the same tone.
        QCOMPARE(pageOf(json).statusTone(), tone);
    }

    void theHeaderShowsThePaymentDateBeforeTheDueDate_data() {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("meta");
        const QString issued = QStringLiteral("تاریخ صدور: ۱۴۰۴/۰۹/۱۲ ۱۴:۳۰");
        QTest::newRow("issued only") << QJsonObject() << QStringList{issued};
        QTest::newRow("due") << QJsonObject{{QStringLiteral("due_at_jalali"),
                                             QStringLiteral("1404/09/15")}}
                             << QStringList{issued, QStringLiteral("مهلت پرداخت: ۱۴۰۴/۰۹/۱۵")};
        // When a payment date is present it replaces the due date, rather than being added next to
        // it.
        QTest::newRow("paid and due: paid only")
            << QJsonObject{{QStringLiteral("due_at_jalali"), QStringLiteral("1404/09/15")},
                           {QStringLiteral("paid_at_jalali"), QStringLiteral("1404/09/13")}}
            << QStringList{issued, QStringLiteral("تاریخ پرداخت: ۱۴۰۴/۰۹/۱۳")};
    }
    void theHeaderShowsThePaymentDateBeforeTheDueDate() {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, meta);
        const InvoicePage page = pageOf(invoiceJson(changes));
        QCOMPARE(texts(page.meta()), meta);
        // The page header wraps the number in the isolates, as the row title does when it falls
        // back to the number.
        QCOMPARE(page.numberTitle(),
                 QStringLiteral("شمارهٔ فاکتور ") + kLri + QStringLiteral("۱۴۰۴-۰۰۰۰۰۷") + kPdi);
    }

    void theSellerShowsWhenTheInvoiceNamesOne_data() {
        QTest::addColumn<QJsonValue>("seller");
        QTest::addColumn<bool>("hasSeller");
        QTest::addColumn<QStringList>("sellerMeta");
        QTest::addColumn<QString>("vatNote");
        // A null seller value means no seller section and empty seller fields.
        QTest::newRow("none") << QJsonValue() << false << QStringList() << QString();
        // The tax id is shown in Persian digits. The VAT note is passed through as written.
        QTest::newRow("with tax id and note")
            << QJsonValue(QJsonObject{{QStringLiteral("name"), QStringLiteral("شرکت پلمورا")},
                                      {QStringLiteral("tax_id"), QStringLiteral("14009876543")},
                                      {QStringLiteral("vat_note"), QStringLiteral("مشمول مالیات")}})
            << true << QStringList{QStringLiteral("شناسهٔ مالیاتی: ۱۴۰۰۹۸۷۶۵۴۳")}
            << QStringLiteral("مشمول مالیات");
        // A seller with only a name gets no tax id line and no VAT note.
        QTest::newRow("name only")
            << QJsonValue(QJsonObject{{QStringLiteral("name"), QStringLiteral("شرکت پلمورا")}})
            << true << QStringList() << QString();
    }
    void theSellerShowsWhenTheInvoiceNamesOne() {
        QFETCH(QJsonValue, seller);
        QFETCH(bool, hasSeller);
        QFETCH(QStringList, sellerMeta);
        QFETCH(QString, vatNote);
        const InvoicePage page = pageOf(invoiceJson({{QStringLiteral("seller"), seller}}));
        QCOMPARE(page.hasSeller(), hasSeller);
        QCOMPARE(page.sellerName(), hasSeller ? QStringLiteral("شرکت پلمورا") : QString());
        QCOMPARE(texts(page.sellerMeta()), sellerMeta);
        QCOMPARE(page.vatNote(), vatNote);
    }

    void reductionsAndTaxShowOnlyWhenThereAreAny_data() {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("adjustments");
        // A VAT rate without tax_irr does not produce a VAT line.
        QTest::newRow("none") << QJsonObject{{QStringLiteral("vat_rate"), 10}} << QStringList();
        // The amounts shown are 240,000, 100,001, 5,000 and 120,000 tomans. The odd 1,000,005
        // rials is 100,000.5 tomans and is shown rounded up, as a half. The three reductions come
        // in a fixed order and are flagged as reductions. The VAT line follows them without the
        // flag.
        QTest::newRow("every reduction and the tax")
            << QJsonObject{{QStringLiteral("period_discount_irr"), 2400000},
                           {QStringLiteral("coupon_discount_irr"), 1000005},
                           {QStringLiteral("autorenew_discount_irr"), 50000},
                           {QStringLiteral("vat_rate"), 9.5},
                           {QStringLiteral("tax_irr"), 1200000}}
            << QStringList{QStringLiteral("تخفیف دوره | − ۲۴۰٬۰۰۰ تومان | reduction"),
                           QStringLiteral("کد تخفیف | − ۱۰۰٬۰۰۱ تومان | reduction"),
                           QStringLiteral("تخفیف تمدید خودکار | − ۵٬۰۰۰ تومان | reduction"),
                           QStringLiteral("مالیات بر ارزش افزوده (۹.۵٪) | ۱۲۰٬۰۰۰ تومان")};
        // Only positive reductions are listed: 0 and -10 are dropped, while 20 rials shows as 2
        // tomans.
        QTest::newRow("a reduction of 0 and a negative one are left out")
            << QJsonObject{{QStringLiteral("period_discount_irr"), 0},
                           {QStringLiteral("coupon_discount_irr"), -10},
                           {QStringLiteral("autorenew_discount_irr"), 20}}
            << QStringList{QStringLiteral("تخفیف تمدید خودکار | − ۲ تومان | reduction")};
    }
    void reductionsAndTaxShowOnlyWhenThereAreAny() {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, adjustments);
        QJsonObject json = invoiceJson(changes);
        json.insert(QStringLiteral("items"), oneLine(QStringLiteral("اشتراک پایه")));
        const InvoicePage page = pageOf(json);
        QCOMPARE(texts(page.adjustments()), adjustments);
        QCOMPARE(texts(page.items()), QStringList{QStringLiteral("اشتراک پایه | ۱٬۲۰۰٬۰۰۰ تومان")});
        // The total is total_irr as sent, 13,200,000 rials. It is not worked out from the item,
        // reductions and tax, which would not add up to it.
        QCOMPARE(page.total(), QStringLiteral("۱٬۳۲۰٬۰۰۰ تومان"));
    }

    void onlyAPayableInvoiceOffersPaying_data() {
        QTest::addColumn<QJsonValue>("payable");
        QTest::addColumn<bool>("shown");
        QTest::newRow("payable") << QJsonValue(true) << true;
        QTest::newRow("not payable") << QJsonValue(false) << false;
        // Without is_payable the invoice is not treated as payable.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void onlyAPayableInvoiceOffersPaying() {
        QFETCH(QJsonValue, payable);
        QFETCH(bool, shown);
        QJsonObject json = invoiceJson();
        // An undefined value stands for the missing key, so it is skipped rather than inserted.
        if (!payable.isUndefined())
            json.insert(QStringLiteral("is_payable"), payable);
        const InvoicePage page = pageOf(json);
        QCOMPARE(page.payable(), shown);
        // The pay label is built from the total whether or not paying is offered.
        QCOMPARE(page.payLabel(), QStringLiteral("پرداخت ۱٬۳۲۰٬۰۰۰ تومان"));
    }

    void theRefundCardFollowsTheRefundState_data() {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("withdraw");
        // These three evidence fields are what the rules text quotes: 7 days, a threshold of 100
        // and 12 counted.
        const QJsonObject evidence{{QStringLiteral("window_days"), 7},
                                   {QStringLiteral("query_threshold"), 100},
                                   {QStringLiteral("queries_counted"), 12}};
        const QString message = QStringLiteral("بازگشت وجه این فاکتور ممکن است.");
        // No card at all when a request is not allowed and none exists.
        QTest::newRow("not allowed, no request")
            << QJsonObject{{QStringLiteral("can_request"), false},
                           {QStringLiteral("message"), message}}
            << false << QString() << QString() << QString() << false << false;
        // An allowed request shows the service's message as the status, the rules text built from
        // the evidence, and only the request button.
        QTest::newRow("allowed")
            << QJsonObject{{QStringLiteral("can_request"), true},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("evidence"), evidence}}
            << true << message << QString()
            << QStringLiteral(
                   "تا ۷ روز پس از خرید و در صورت استفاده‌نکردن از سرویس (کمتر از "
                   "۱۰۰ درخواست) قابل درخواست است. تا اینجا ۱۲ درخواست ثبت شده.")
            << true << false;
        // A pending request shows its status label instead of the message and offers a withdrawal,
        // even without can_request.
        QTest::newRow("pending") << QJsonObject{{QStringLiteral("message"), message},
                                                {QStringLiteral("request"),
                                                 QJsonObject{{QStringLiteral("id"), 31},
                                                             {QStringLiteral("invoice_id"), 7},
                                                             {QStringLiteral("status"),
                                                              QStringLiteral("pending")},
                                                             {QStringLiteral("status_label"),
                                                              QStringLiteral("در انتظار بررسی")}}}}
                                 << true << QStringLiteral("در انتظار بررسی") << QString()
                                 << QString() << false << true;
        // A rejected request shows its decision note. Although can_request is true, the existing
        // request hides the request button, and withdrawal is not offered.
        QTest::newRow("rejected with a note")
            << QJsonObject{{QStringLiteral("can_request"), true},
                           {QStringLiteral("request"),
                            QJsonObject{{QStringLiteral("id"), 31},
                                        {QStringLiteral("invoice_id"), 7},
                                        {QStringLiteral("status"), QStringLiteral("rejected")},
                                        {QStringLiteral("status_label"), QStringLiteral("رد شد")},
                                        {QStringLiteral("decision_note"),
                                         QStringLiteral("سرویس استفاده شده است.")}}}}
            << true << QStringLiteral("رد شد") << QStringLiteral("سرویس استفاده شده است.")
            << QString() << false << false;
    }
    void theRefundCardFollowsTheRefundState() {
        QFETCH(QJsonObject, state);
        QFETCH(bool, shown);
        QFETCH(QString, statusText);
        QFETCH(QString, note);
        QFETCH(QString, rules);
        QFETCH(bool, request);
        QFETCH(bool, withdraw);
        // RefundCard::of returns no value when the card is hidden, so the remaining checks apply
        // only to a shown card.
        const std::optional<RefundCard> card = RefundCard::of(RefundState::fromJson(state));
        QCOMPARE(card.has_value(), shown);
        if (!card)
            return;
        QCOMPARE(card->statusText(), statusText);
        QCOMPARE(card->decisionNote(), note);
        QCOMPARE(card->rulesText(), rules);
        QCOMPARE(card->showsRequest(), request);
        QCOMPARE(card->showsWithdraw(), withdraw);
    }

    void theListOffersMoreUntilItHoldsTheTotal_data() {
        QTest::addColumn<int>("held");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("hasMore");
        // More pages are offered while the list holds fewer invoices than the reported total.
        QTest::newRow("fewer than the total") << 20 << qint64(23) << true;
        QTest::newRow("the total") << 23 << qint64(23) << false;
        // An empty list with a total of 0 offers no more and reads as empty.
        QTest::newRow("nothing") << 0 << qint64(0) << false;
    }
    void theListOffersMoreUntilItHoldsTheTotal() {
        QFETCH(int, held);
        QFETCH(qint64, total);
        QFETCH(bool, hasMore);
        Paged<Invoice> invoices;
        invoices.total = total;
        for (int i = 0; i < held; ++i)
            invoices.items.append(Invoice::fromJson(invoiceJson({{QStringLiteral("id"), i + 1}})));
        const InvoiceList list = InvoiceList::of(invoices);
        QCOMPARE(list.hasMore(), hasMore);
        QCOMPARE(list.isEmpty(), held == 0);
        QCOMPARE(list.rows().size(), held);
    }
};

QTEST_GUILESS_MAIN(TestInvoicePage)
#include "tst_invoice_page.moc"
