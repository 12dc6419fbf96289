#include "net/ipcommsg.h"

#include <algorithm>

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

std::string ReplyText(const std::string& bytes) { return StringTrimRight(bytes); }

ReplyState ReadMsg(Handle connection, std::string& bytes, std::span<const std::string_view> words) {
    const std::string more = ConnectionReceive(connection);
    bytes.append(more, 0, kMaxMessage - std::min(kMaxMessage, bytes.size()));
    if (bytes.size() >= kMaxMessage) return ReplyState::Complete;
    const bool ended = !ConnectionConnected(connection);
    if (bytes.empty()) return ended || ConnectionIdle(connection) >= kReplyWait ? ReplyState::Missing : ReplyState::Reading;
    const std::string text = ReplyText(bytes);
    if (std::find(words.begin(), words.end(), text) != words.end()) return ReplyState::Complete;
    return ended || ConnectionIdle(connection) >= kReplyPause ? ReplyState::Complete : ReplyState::Reading;
}

double ReadMsgWait(Handle connection, const std::string& bytes) {
    return std::max(0.0, (bytes.empty() ? kReplyWait : kReplyPause) - ConnectionIdle(connection));
}
