// One message of the score server's text protocol: the plain bytes of a text,
// with no framing, sent upper-cased; a reply is whatever has arrived when the
// first bytes are found, less its trailing blanks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

inline constexpr double kReplyWait = 3;          // seconds a reply may take
inline constexpr std::size_t kMaxMessage = 256;  // longer replies are cut here

// Drops what arrived unread (a late reply belongs to no request), then sends
// the text upper-cased.
void SendMsg(Handle connection, std::string_view msg);
// The next reply, or "TIMEOUT" when none comes in time.
std::string GetMsg(Handle connection);
// The same, but no reply at all (time out, or the connection ended) is told
// apart from any text the server could send.
std::optional<std::string> ReceiveMsg(Handle connection);
