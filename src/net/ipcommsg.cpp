#include "net/ipcommsg.h"

namespace {

// A peer that floods us is not read to its end: the rest stays for the
// connection's next user to drop, a bounded amount at a time.
constexpr int kMaxDiscards = 64;

void DiscardUnread(Handle connection) {
    for (int i = 0; i < kMaxDiscards && !ConnectionReceive(connection).empty(); ++i) {
    }
}

}  // namespace

void SendMsg(Handle connection, std::string_view msg) {
    DiscardUnread(connection);
    ConnectionSend(connection, StringUpper(msg));
}

std::optional<std::string> ReceiveMsg(Handle connection) {
    // On the monotonic clock: a wait across midnight still ends.
    const double until = ClockMonotonic() + kReplyWait;
    for (;;) {
        const double left = until - ClockMonotonic();
        if (left <= 0 || !ConnectionWait(connection, left)) return std::nullopt;
        std::string bytes = ConnectionReceive(connection);
        if (!bytes.empty()) {
            if (bytes.size() > kMaxMessage) bytes.resize(kMaxMessage);
            return StringTrimRight(bytes);
        }
        if (!ConnectionConnected(connection)) return std::nullopt;  // nothing more can come
    }
}

std::string GetMsg(Handle connection) { return ReceiveMsg(connection).value_or("TIMEOUT"); }
