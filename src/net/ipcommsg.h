// One message of the score server's text protocol: the plain bytes of a text,
// with no framing, sent upper-cased. Nothing marks where a reply ends and TCP
// may hand it over in pieces, or two replies in one receive, so a reply is
// whole by what the step awaits: a word of the exchange once it is that word
// (or can no longer become it), a number or a name once the server has paused
// after it for longer than it has been seen to pause inside a reply. A reply
// cut short is waited for. Where the server may say its next reply unasked,
// what follows the awaited word is that reply's beginning. A server may pad
// its words with blanks, which may come apart from the word: the reply after
// a word begins at its first character that is not a blank.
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

// The pause after which a name or a number is whole, for a server whose
// longest pause inside a reply so far was `longestGap` seconds.
double ReplyPause(double longestGap);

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
    bool followed = false;  // the server says its next reply right behind this one, unasked
};

// How a reply being read stands after a look at the connection.
enum class ReplyState {
    Reading,   // more may come
    Complete,  // the bytes read are the whole reply
    Missing,   // none came in time, it stopped short, or the connection ended first
};
struct ReplyLook {
    ReplyState state = ReplyState::Reading;
    double wait = 0;         // while Reading: seconds until time alone may change that
    double arrived = -1;     // the connection's age when the bytes this look took arrived; -1 none came
    double gap = 0;          // seconds the server paused inside the reply before them
    std::string following;   // once Complete: what came of the reply after it
};

// What the reading of a reply goes by, besides what it awaits.
struct ReplyContext {
    double longestGap = 0;   // the server's longest pause inside a reply so far, seconds
    bool afterWord = false;  // the reply taken before was a word, whose blanks may still come
};

// Takes what has arrived into `bytes`, the reply read so far, and says whether
// it is whole. Never waits.
ReplyLook ReadMsg(Handle connection, std::string& bytes, const AwaitedReply& awaited, const ReplyContext& context);

// The reply of the bytes read, less its trailing blanks.
std::string ReplyText(const std::string& bytes);
