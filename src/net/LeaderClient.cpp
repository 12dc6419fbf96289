// Nothing the server sends is trusted: a name is kept to printable characters,
// a time that is no number, negative or beyond any play time is refused, and
// every failed exchange closes the connection.
#include "net/LeaderClient.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/Global.h"
#include "net/ipcommsg.h"

namespace {

constexpr int kEntries = 20;
// The longest play time the game can record.
constexpr double kLongestTime = std::numeric_limits<int16>::max();

std::optional<float> ToSingle(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

// The answer to the server's challenge that marks the game's own client.
std::optional<float> HandshakeAnswer(float challenge) {
    return ToSingle(std::fmod(static_cast<double>(challenge) * 7 + 3571, 65521));
}

void DropConnection() {
    ConnectionClose(ScoreClient);
    ScoreClient = 0;
}

int Fail(int result = 0) {
    DropConnection();
    return result;
}

// Trailing blanks gone, then only printable characters, at most a name's length.
std::string BoardName(std::string_view text) {
    std::string name;
    for (char c : StringTrimRight(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u <= 126 && name.size() < BoardEntry{}.UserName.Size()) name += c;
    }
    return name;
}

// A reply that starts with a number (after blanks and a sign).
bool HoldsNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

std::optional<float> BoardTime(const std::optional<std::string>& reply) {
    if (!reply || !HoldsNumber(*reply)) return std::nullopt;
    const double time = StringToNumber(*reply);
    if (!(time >= 0 && time <= kLongestTime)) return std::nullopt;
    return static_cast<float>(time);
}

std::string ServerAddress() { return "TCP/IP:" + std::to_string(ServerPort) + ":" + ServerHost; }

std::string Reply() { return GetMsg(ScoreClient); }
void Send(std::string_view msg) { SendMsg(ScoreClient, msg); }

// A download or a submission begins alike: the game number when the server
// asks for it, then "OK".
bool OpenRequest(std::string_view request) {
    Send(request);
    if (Reply() == "GAMENO") Send(StringFromInt16(GameNumber));
    return Reply() == "OK";
}

}  // namespace

void LookUpServerAhead() { ConnectionLookUpAhead(ServerAddress()); }

int ConnectServer() {
    DropConnection();  // one left open by an exchange that ended early
    ScoreClient = ConnectionOpen(ServerAddress());
    if (ScoreClient == 0) return 0;
    Send("HELLO");
    const std::string hello = Reply();
    if (hello == "BANNED") return Fail(2);
    if (hello != "OK") return Fail();
    Send("PREADY");
    const std::optional<std::string> challenge = ReceiveMsg(ScoreClient);
    if (!challenge) return Fail();
    const std::optional<float> value = ToSingle(StringToNumber(*challenge));
    const std::optional<float> answer = value ? HandshakeAnswer(*value) : std::nullopt;
    if (!answer) return Fail();
    Send(StringFromSingle(*answer));
    if (Reply() != "LOCKED") return Fail();
    return 1;
}

// An entry is written only whole: a name with a time that passed the checks.
int GetBoard() {
    if (!OpenRequest("GETBOARD")) return Fail();
    for (int i = 1; i <= kEntries; ++i) {
        Send("NAME");
        const std::optional<std::string> name = ReceiveMsg(ScoreClient);
        if (!name) return Fail();
        Send("SCORE");
        const std::optional<float> time = BoardTime(ReceiveMsg(ScoreClient));
        if (!time) return Fail();
        Board(i).UserName = BoardName(*name);
        Board(i).Score = *time;
        Send("OK");
        if (Reply() != "NEXT") return Fail();
    }
    if (Reply() != "DONE") return Fail();
    return 1;
}

int SendScore(std::string_view playerName, float time) {
    if (!OpenRequest("SENDSCORE")) return Fail();
    Send(playerName);
    const std::string reply = Reply();
    if (reply == "BANNED") return Fail(2);
    if (reply != "SCORE") return Fail();
    Send(StringFromSingle(time));
    return 1;
}

void DisconnectServer() {
    Send("CLOSE");
    Reply();  // "GOODBYE"; the connection ends here whatever the answer
    DropConnection();
}

bool BoardHolds(std::string_view playerName, float time) {
    const std::string name = BoardName(StringUpper(playerName));
    const double sent = StringToNumber(StringFromSingle(time));
    for (int i = 1; i <= kEntries; ++i)
        if (Board(i).UserName.Trimmed() == name && Board(i).Score == static_cast<float>(sent)) return true;
    return false;
}
