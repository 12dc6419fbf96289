// One message of the score server's text protocol: the plain bytes of a text,
// with no framing, sent upper-cased. With nothing to mark where a message
// ends, time does: a reply is read until the server pauses, and a message the
// server answers nothing to is let go out alone before the next one is sent.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform.h"

inline constexpr double kReplyWait = 3;          // seconds a reply may take to begin
inline constexpr double kReplyPause = 0.03;      // a pause this long after some bytes ends a reply
inline constexpr double kAloneAfter = 0.2;       // seconds a message no reply follows is left alone
inline constexpr std::size_t kMaxMessage = 256;  // longer replies are cut here

// Drops what arrived unread (a late reply belongs to no request), then sends
// the text upper-cased.
void SendMsg(Handle connection, std::string_view msg);

// How a reply being read stands after a look at the connection.
enum class ReplyState {
    Reading,   // more may come
    Complete,  // the bytes read are the whole reply
    Missing,   // none came in time, or the connection ended first
};

// Takes what has arrived into `bytes`, the reply read so far, and says
// whether it is whole: once the server has paused after it, or at once when
// it is one of `words` (the replies the exchange waits for: a server that
// sends two of them one after the other is not kept waiting), or when it has
// reached the longest reply kept. Never waits.
ReplyState ReadMsg(Handle connection, std::string& bytes, std::span<const std::string_view> words);

// The reply of the bytes read, less its trailing blanks.
std::string ReplyText(const std::string& bytes);

// Seconds until a look at the reply may find it changed by time alone: its
// wait or its pause over.
double ReadMsgWait(Handle connection, const std::string& bytes);
