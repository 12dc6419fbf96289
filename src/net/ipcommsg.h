// One message of the score server's text protocol: the plain bytes of a text,
// with no framing, sent upper-cased. Nothing marks where a reply ends and TCP
// may hand it over in pieces, so a reply is whole by what the step awaits: a
// word of the exchange once it is that word (or can no longer become it), a
// number or a name once the server has paused after it for longer than it
// has been seen to pause inside a reply. A reply cut short is waited for.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform.h"

inline constexpr double kReplyWait = 3;          // seconds a reply may take to begin, or to go on once begun
inline constexpr double kReplyPause = 0.03;      // the least pause that ends a name or a number
inline constexpr double kLongestPause = 0.5;     // and the most, however long the server paused inside replies
inline constexpr double kPausesPerGap = 2;       // that pause, in the longest pause seen inside a reply
inline constexpr std::size_t kMaxMessage = 256;  // longer replies are cut here

// What the client has seen of the server on one connection. It lives as long
// as the connection, whichever exchanges run on it. Its times are the
// connection's ages; bytes count from when they arrived, not from when the
// game looked.
struct ServerPace {
    int Replies = 0;           // whole replies taken
    double Paid = 0;           // seconds of the replies' own time given back to the connection
    double Taken = 0;          // seconds the server took over them: the time it was awaited
    bool Awaiting = false;     // a reply is awaited now, or the server's taking of a message
    double AwaitedSince = 0;   // since when
    double HadItAt = 0;        // when the server acknowledged the message that nothing answers
    double LongestAnswer = 0;  // the longest a reply has taken to begin, seconds
    double LongestGap = 0;     // the longest pause inside a reply, seconds
};

// The record of a connection, made on first use; forgotten when the client
// ends the connection. Records of connections that ended otherwise go when
// the next one is forgotten.
ServerPace& PaceOf(Handle connection);
void ForgetPace(Handle connection);

// The pause after which a name or a number is whole.
double ReplyPause(const ServerPace& pace);

// Drops what arrived unread (a late reply belongs to no request), then sends
// the text upper-cased.
void SendMsg(Handle connection, std::string_view msg);
// Drops what arrived unread, a bounded amount: a peer that floods is not read
// to its end.
void DropUnread(Handle connection);

// What a step awaits.
enum class ReplyShape {
    Word,    // one of the words, or else anything, which fails the step
    Text,    // one of the words, or else any text: a name, the first reply to a request
    Number,  // a number in the platform's format
};
struct AwaitedReply {
    ReplyShape shape;
    std::span<const std::string_view> words;
};

// How a reply being read stands after a look at the connection.
enum class ReplyState {
    Reading,   // more may come
    Complete,  // the bytes read are the whole reply
    Missing,   // none came in time, it stopped short, or the connection ended first
};
struct ReplyLook {
    ReplyState state;
    double wait;  // while Reading: seconds until time alone may change that
};

// Takes what has arrived into `bytes`, the reply read so far, says whether it
// is whole, and notes in `pace` how long the server took. Never waits.
ReplyLook ReadMsg(Handle connection, std::string& bytes, const AwaitedReply& awaited, ServerPace& pace);

// The reply of the bytes read, less its trailing blanks.
std::string ReplyText(const std::string& bytes);
