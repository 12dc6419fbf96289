#include "net/ipcommsg.h"

#include <algorithm>
#include <utility>

namespace {

// A peer that floods us is not read to its end: the rest stays for the
// connection's next user to drop, a bounded amount at a time.
constexpr int kMaxDiscards = 64;

// How far the bytes read so far are from a whole reply.
enum class Form {
    Whole,     // nothing that may come can change what the step does with it
    Cut,       // stopped short of what the step awaits: more must come
    Pausable,  // may be whole: the server's pause tells
    Bare,      // a number before its digits, or a time that has none: the longest pause tells
};

bool CutWord(std::string_view bytes, std::span<const std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [bytes](std::string_view w) { return w.size() > bytes.size() && w.starts_with(bytes); });
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The platform's number format: blanks, a sign, digits with a point, then an
// exponent (E or D, a sign, digits). A number whose exponent has come without
// its digits is cut; a text that cannot begin one is whole. Blanks, a sign or
// a point alone may be a number cut before its digits or a placeholder
// without any (an empty place's time), which reads as 0.
Form NumberForm(std::string_view text) {
    std::size_t i = 0;
    const auto at = [&text, &i](auto test) { return i < text.size() && test(text[i]); };
    while (at([](char c) { return c == ' ' || c == '\t'; })) ++i;
    if (at([](char c) { return c == '+' || c == '-'; })) ++i;
    bool digits = false;
    for (; at(Digit); ++i) digits = true;
    if (at([](char c) { return c == '.'; })) ++i;
    for (; at(Digit); ++i) digits = true;
    if (!digits) return i == text.size() ? Form::Bare : Form::Whole;
    if (at([](char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; })) {
        ++i;
        if (at([](char c) { return c == '+' || c == '-'; })) ++i;
        if (i == text.size()) return Form::Cut;
    }
    return Form::Pausable;
}

Form FormOf(const std::string& bytes, const AwaitedReply& awaited, bool afterWord) {
    if (CutWord(bytes, awaited.words)) return Form::Cut;
    switch (awaited.shape) {
        // Blanks behind a word are that word's own: the word awaited is still to come.
        case ReplyShape::Word: return afterWord && Blank(bytes) ? Form::Cut : Form::Whole;
        case ReplyShape::Text: return Form::Pausable;
        case ReplyShape::Number: return NumberForm(bytes);
    }
    return Form::Whole;
}

}  // namespace

double ReplyPause(double longestGap) { return std::clamp(kPausesPerGap * longestGap, kReplyPause, kLongestPause); }

void DropUnread(Handle connection) {
    for (int i = 0; i < kMaxDiscards && !ConnectionReceive(connection).empty(); ++i) {
    }
}

void SendMsg(Handle connection, std::string_view msg) {
    DropUnread(connection);
    ConnectionSend(connection, StringUpper(msg));
}

std::string ReplyText(const std::string& bytes) { return StringTrimRight(bytes); }

ReplyLook ReadMsg(Handle connection, std::string& bytes, const AwaitedReply& awaited, const ReplyContext& context) {
    const double quiet = ConnectionIdle(connection);
    const std::string more = ConnectionReceive(connection);
    const double idle = ConnectionIdle(connection);  // since the bytes just read arrived
    ReplyLook look;
    if (!more.empty() && bytes.size() < kMaxMessage) {
        look.arrived = ConnectionAge(connection) - idle;
        if (!bytes.empty()) look.gap = std::min(quiet - idle, kReplyWait);
        bytes.append(more, 0, kMaxMessage - bytes.size());
    }
    const auto with = [&look](ReplyState state, double wait = 0) {
        look.state = state;
        look.wait = wait;
        return std::move(look);
    };
    // The word before may have been padded: its blanks can come with this
    // reply, or ahead of it. A reply of blanks alone is kept as it is.
    if (context.afterWord && !Blank(bytes)) bytes.erase(0, bytes.find_first_not_of(' '));
    if (awaited.followed)
        for (std::string_view w : awaited.words)
            if (bytes.size() > w.size() && bytes.starts_with(w)) {
                look.following = bytes.substr(w.size());
                bytes.resize(w.size());
                return with(ReplyState::Complete);
            }
    if (bytes.size() >= kMaxMessage) return with(ReplyState::Complete);
    const bool ended = !ConnectionConnected(connection);
    const auto waitUpTo = [ended, idle, &with](double limit) {
        if (ended || idle >= limit) return with(ReplyState::Missing);
        return with(ReplyState::Reading, limit - idle);
    };
    if (bytes.empty()) return waitUpTo(kReplyWait);
    const std::string text = ReplyText(bytes);
    if (std::find(awaited.words.begin(), awaited.words.end(), text) != awaited.words.end())
        return with(ReplyState::Complete);
    const Form form = FormOf(bytes, awaited, context.afterWord);
    switch (form) {
        case Form::Whole: return with(ReplyState::Complete);
        case Form::Cut: return waitUpTo(kReplyWait);
        case Form::Pausable:
        case Form::Bare: break;
    }
    // A pause inside this reply counts at once: the bytes after it may be
    // read late, when the server has been quiet longer than its pauses so far.
    const double pause = form == Form::Bare ? kLongestPause : ReplyPause(std::max(context.longestGap, look.gap));
    if (ended || idle >= pause) return with(ReplyState::Complete);
    return with(ReplyState::Reading, pause - idle);
}
