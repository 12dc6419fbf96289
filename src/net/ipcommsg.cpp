#include "net/ipcommsg.h"

#include <algorithm>
#include <map>

namespace {

// A peer that floods us is not read to its end: the rest stays for the
// connection's next user to drop, a bounded amount at a time.
constexpr int kMaxDiscards = 64;

// Each connection's pace, as long as the connection lives: the platform's
// handles are never given twice.
std::map<Handle, ServerPace> g_paces;

// How far the bytes read so far are from a whole reply.
enum class Form {
    Whole,     // nothing that may come can change what the step does with it
    Cut,       // stopped short of what the step awaits: more must come
    Pausable,  // may be whole: the server's pause tells
};

bool CutWord(std::string_view bytes, std::span<const std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [bytes](std::string_view w) { return w.size() > bytes.size() && w.starts_with(bytes); });
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The platform's number format: blanks, a sign, digits with a point, then an
// exponent (E or D, a sign, digits). A number whose sign, point or exponent
// has come without its digits is cut; a text that cannot begin one is whole.
Form NumberForm(std::string_view text) {
    std::size_t i = 0;
    const auto at = [&text, &i](auto test) { return i < text.size() && test(text[i]); };
    while (at([](char c) { return c == ' ' || c == '\t'; })) ++i;
    if (at([](char c) { return c == '+' || c == '-'; })) ++i;
    bool digits = false;
    for (; at(Digit); ++i) digits = true;
    if (at([](char c) { return c == '.'; })) ++i;
    for (; at(Digit); ++i) digits = true;
    if (!digits) return i == text.size() ? Form::Cut : Form::Whole;
    if (at([](char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; })) {
        ++i;
        if (at([](char c) { return c == '+' || c == '-'; })) ++i;
        if (i == text.size()) return Form::Cut;
    }
    return Form::Pausable;
}

Form FormOf(const std::string& bytes, const AwaitedReply& awaited) {
    if (CutWord(bytes, awaited.words)) return Form::Cut;
    switch (awaited.shape) {
        case ReplyShape::Word: return Form::Whole;
        case ReplyShape::Text: return Form::Pausable;
        case ReplyShape::Number: return NumberForm(bytes);
    }
    return Form::Whole;
}

}  // namespace

ServerPace& PaceOf(Handle connection) { return g_paces[connection]; }

void ForgetPace(Handle connection) {
    g_paces.erase(connection);
    std::erase_if(g_paces, [](const auto& entry) { return ConnectionAge(entry.first) <= 0; });
}

double ReplyPause(const ServerPace& pace) {
    return std::clamp(kPausesPerGap * pace.LongestGap, kReplyPause, kLongestPause);
}

void DropUnread(Handle connection) {
    for (int i = 0; i < kMaxDiscards && !ConnectionReceive(connection).empty(); ++i) {
    }
}

void SendMsg(Handle connection, std::string_view msg) {
    DropUnread(connection);
    ConnectionSend(connection, StringUpper(msg));
}

std::string ReplyText(const std::string& bytes) { return StringTrimRight(bytes); }

ReplyLook ReadMsg(Handle connection, std::string& bytes, const AwaitedReply& awaited, ServerPace& pace) {
    const double quiet = ConnectionIdle(connection);
    const std::string more = ConnectionReceive(connection);
    const double idle = ConnectionIdle(connection);  // since the bytes just read arrived
    if (!more.empty() && bytes.size() < kMaxMessage) {
        if (bytes.empty())
            pace.LongestAnswer = std::max(pace.LongestAnswer,
                                          std::min(ConnectionAge(connection) - idle - pace.AwaitedSince, kReplyWait));
        else
            pace.LongestGap = std::max(pace.LongestGap, std::min(quiet - idle, kReplyWait));
        bytes.append(more, 0, kMaxMessage - bytes.size());
    }
    if (bytes.size() >= kMaxMessage) return {ReplyState::Complete, 0};
    const bool ended = !ConnectionConnected(connection);
    const auto waitUpTo = [ended, idle](double limit) -> ReplyLook {
        if (ended || idle >= limit) return {ReplyState::Missing, 0};
        return {ReplyState::Reading, limit - idle};
    };
    if (bytes.empty()) return waitUpTo(kReplyWait);
    const std::string text = ReplyText(bytes);
    if (std::find(awaited.words.begin(), awaited.words.end(), text) != awaited.words.end())
        return {ReplyState::Complete, 0};
    switch (FormOf(bytes, awaited)) {
        case Form::Whole: return {ReplyState::Complete, 0};
        case Form::Cut: return waitUpTo(kReplyWait);
        case Form::Pausable: break;
    }
    const double pause = ReplyPause(pace);
    if (ended || idle >= pause) return {ReplyState::Complete, 0};
    return {ReplyState::Reading, pause - idle};
}
