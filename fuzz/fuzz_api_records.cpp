// Every record reader of the service API. The first byte of the input
// picks the reader; the rest is the reply's text. A reply that is JSON but
// not what the record says may only fail with the unreadable-reply
// ApiException: any other exception, a crash or a sanitizer report is a
// finding.
#include "core/network/api_exception.h"
#include "features/account/account.h"
#include "features/billing/invoice.h"
#include "features/billing/payment.h"
#include "features/billing/plan.h"
#include "features/billing/quote.h"
#include "features/billing/refund.h"
#include "features/billing/subscription.h"
#include "features/billing/wallet.h"
#include "features/consoles/console_check.h"
#include "features/consoles/console_setup.h"
#include "features/devices/device.h"
#include "features/devices/device_roster.h"
#include "features/gate/app_status.h"
#include "features/home/activation.h"
#include "features/identity/authorized_ip.h"
#include "features/identity/identity_status.h"
#include "features/identity/probe_challenge.h"
#include "features/identity/probe_result.h"
#include "features/logs/log_row.h"
#include "features/logs/log_settings.h"
#include "features/notifications/app_notification.h"
#include "features/notifications/unread_summary.h"
#include "features/referral/referral_overview.h"
#include "features/services/filters_state.h"
#include "features/services/node_choice.h"
#include "features/services/profile_state.h"
#include "features/services/service_state.h"
#include "features/tickets/ticket_summary.h"
#include "features/tickets/ticket_thread.h"
#include "fuzz/fuzz_support.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

using namespace pelmora;

namespace {

template <typename Record> void readAs(const QJsonObject& object) {
    // Readers that word times against the present take a fixed one.
    static const QDateTime now = QDateTime::fromSecsSinceEpoch(1765900000, Qt::UTC);
    try {
        if constexpr (requires { Record::fromJson(object); })
            (void)Record::fromJson(object);
        else
            (void)Record::fromJson(object, now);
    } catch (const ApiException&) {
        // The reply is not readable as this record: the expected failure.
    }
}

using Reader = void (*)(const QJsonObject&);
const std::array kReaders = std::to_array<Reader>({
    &readAs<Account>,
    &readAs<Invoice>,
    &readAs<InvoiceDetail>,
    &readAs<InvoiceLine>,
    &readAs<InvoiceParty>,
    &readAs<WalletPayment>,
    &readAs<CryptoNetwork>,
    &readAs<CryptoQuote>,
    &readAs<PaymentStatus>,
    &readAs<TopupIntent>,
    &readAs<Plan>,
    &readAs<PlanCatalogue>,
    &readAs<Quote>,
    &readAs<RefundRequest>,
    &readAs<RefundState>,
    &readAs<AutoRenewOffer>,
    &readAs<PlanUsage>,
    &readAs<Subscription>,
    &readAs<SubscriptionOverview>,
    &readAs<GiftRedemption>,
    &readAs<Wallet>,
    &readAs<WalletMovement>,
    &readAs<ConsoleCheck>,
    &readAs<ConsoleCheckEvidence>,
    &readAs<ConsoleDevice>,
    &readAs<ConsoleNotice>,
    &readAs<ConsoleSetup>,
    &readAs<Device>,
    &readAs<DeviceRoster>,
    &readAs<AppStatus>,
    &readAs<Activation>,
    &readAs<AuthorizedIp>,
    &readAs<IdentityStatus>,
    &readAs<ProbeChallenge>,
    &readAs<ProbeResult>,
    &readAs<LogRow>,
    &readAs<LogSettings>,
    &readAs<AppNotification>,
    &readAs<UnreadSummary>,
    &readAs<Invitee>,
    &readAs<ReferralOverview>,
    &readAs<ContentFilter>,
    &readAs<FiltersState>,
    &readAs<NodeChoice>,
    &readAs<ProfileState>,
    &readAs<ServiceState>,
    &readAs<TicketInbox>,
    &readAs<TicketSummary>,
    &readAs<TicketMessage>,
    &readAs<TicketThread>,
});

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const Reader read = kReaders[data[0] % kReaders.size()];
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytesOf(data + 1, size - 1));
    if (document.isObject())
        read(document.object());
    return 0;
}
