// The forwarder's readers of what a local DNS client and the resolver send:
// the TCP length framing, the query check and the reply check. The input is
// a TCP stream; when it frames a message, the rest of the input stands for
// the resolver's reply to it.
#include "core/dns/dns_message.h"
#include "core/dns/dns_tcp_framing.h"
#include "fuzz/fuzz_support.h"

using namespace pelmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray stream = fuzz::bytesOf(data, size);
    const std::optional<QByteArray> message = firstFramedMessage(stream);
    const QByteArray query = message ? *message : stream;
    const QueryReading reading = readQuery(query);
    if (const std::optional<DnsQuestion> question = firstDnsQuestion(query)) {
        fuzz::require(!question->name.isEmpty(), "a question read has a name");
    }
    (void)reading;
    (void)dnsMessageId(query);
    const QByteArray reply = message ? stream.mid(2 + message->size()) : stream;
    (void)whyNotTheAnswer(query, reply);
    // Framing what was read gives the same bytes back.
    if (message) {
        const std::optional<QByteArray> framed = frameMessage(*message);
        fuzz::require(framed && firstFramedMessage(*framed) == message, "framing round trip");
    }
    return 0;
}
