// Nothing the server sends is trusted: a name is kept to printable characters,
// a time that is no number, negative or beyond any play time is refused, and
// every failed exchange closes the connection.
#include "net/LeaderClient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "net/ipcommsg.h"

namespace {

constexpr int kEntries = 20;
// The longest play time the game can record.
constexpr double kLongestTime = std::numeric_limits<int16>::max();
// How soon to look again at a connection being opened, and at a message
// still going out (sooner when the connection has news).
constexpr double kOpeningLook = 0.05;
constexpr double kSendingLook = 0.005;

// Where an exchange stands: the stages in the order of the exchanges.
enum Stage : int {
    kNone = 0,
    // connect
    kOpening,    // the connection is being opened
    kHello,      // the answer to "HELLO"
    kChallenge,  // the challenge after "PREADY"
    kLocked,     // the answer to ours
    // download the board
    kBoardGameNumber,  // the first reply: "GAMENO" or anything
    kBoardOk,
    kName,
    kTime,
    kNext,
    kDone,
    // submit a time
    kSubmitGameNumber,
    kSubmitOk,
    kScoreAsked,    // the answer to the name
    kTimeGoingOut,  // the time, answered by nothing: let go out alone
    // disconnect
    kGoodbye,
    kEnded,
};

// The replies a stage waits for; any of them is whole as soon as it is in.
constexpr std::string_view kHelloWords[] = {"OK", "BANNED"};
constexpr std::string_view kLockedWords[] = {"LOCKED"};
constexpr std::string_view kGameNumberWords[] = {"GAMENO"};
constexpr std::string_view kOkWords[] = {"OK"};
constexpr std::string_view kNextWords[] = {"NEXT"};
constexpr std::string_view kDoneWords[] = {"DONE"};
constexpr std::string_view kScoreAskedWords[] = {"SCORE", "BANNED"};
constexpr std::string_view kGoodbyeWords[] = {"GOODBYE"};

std::span<const std::string_view> AwaitedWords(int stage) {
    switch (stage) {
        case kHello: return kHelloWords;
        case kLocked: return kLockedWords;
        case kBoardGameNumber:
        case kSubmitGameNumber: return kGameNumberWords;
        case kBoardOk:
        case kSubmitOk: return kOkWords;
        case kNext: return kNextWords;
        case kDone: return kDoneWords;
        case kScoreAsked: return kScoreAskedWords;
        case kGoodbye: return kGoodbyeWords;
        default: return {};  // a number or a name: whole once the server pauses
    }
}

std::optional<float> ToSingle(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

// The answer to the server's challenge that marks the game's own client.
std::optional<float> HandshakeAnswer(const std::optional<std::string>& challenge) {
    if (!challenge) return std::nullopt;
    const std::optional<float> value = ToSingle(StringToNumber(*challenge));
    if (!value) return std::nullopt;
    return ToSingle(std::fmod(static_cast<double>(*value) * 7 + 3571, 65521));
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

void End(ScoreExchange& ex, int result) {
    ex.Stage = kEnded;
    ex.Result = result;
}

// Ends the exchange and its connection.
void Close(ScoreExchange& ex, int result = 0) {
    ConnectionClose(ex.Connection);
    ex.Connection = 0;
    End(ex, result);
}

void Send(ScoreExchange& ex, std::string_view msg, Stage next) {
    SendMsg(ex.Connection, msg);
    ex.Stage = next;
}

// The connection's age at which its time is up.
double TimeUp(const ScoreExchange& ex) { return ex.Background ? kExchangeMostSeconds : ExchangeSeconds(ex.Replies); }

// At most until the connection's time is up.
double LookAgainIn(const ScoreExchange& ex, double seconds) {
    return std::clamp(TimeUp(ex) - ConnectionAge(ex.Connection), 0.0, std::max(seconds, 0.0));
}

double StepOpening(ScoreExchange& ex) {
    if (ConnectionOpening(ex.Connection)) return LookAgainIn(ex, kOpeningLook);
    if (!ConnectionConnected(ex.Connection)) {
        Close(ex);
        return -1;
    }
    Send(ex, "HELLO", kHello);
    return 0;
}

// The time goes out alone: the next message follows only once the server has
// it and has had a moment to take it. What the server says meanwhile belongs
// to no request.
double StepTimeGoingOut(ScoreExchange& ex) {
    while (!ConnectionReceive(ex.Connection).empty()) {
    }
    if (!ConnectionSent(ex.Connection)) return LookAgainIn(ex, kSendingLook);
    const double left = kAloneAfter - ConnectionIdle(ex.Connection);
    if (left > 0) return LookAgainIn(ex, left);
    End(ex, 1);
    return -1;
}

// What an exchange does with a whole reply, or with none (nothing came in
// time, or the connection ended).
void TakeReply(ScoreExchange& ex, const std::optional<std::string>& reply) {
    switch (ex.Stage) {
        case kHello:
            if (reply == "BANNED") return Close(ex, 2);
            if (reply != "OK") return Close(ex);
            return Send(ex, "PREADY", kChallenge);
        case kChallenge: {
            const std::optional<float> answer = HandshakeAnswer(reply);
            if (!answer) return Close(ex);
            return Send(ex, StringFromSingle(*answer), kLocked);
        }
        case kLocked:
            return reply == "LOCKED" ? End(ex, 1) : Close(ex);
        case kBoardGameNumber:
        case kSubmitGameNumber:
            if (reply == "GAMENO") SendMsg(ex.Connection, StringFromInt16(GameNumber));
            ex.Stage = ex.Stage == kBoardGameNumber ? kBoardOk : kSubmitOk;
            return;
        case kBoardOk:
            if (reply != "OK") return Close(ex);
            ex.Entry = 1;
            return Send(ex, "NAME", kName);
        case kName:
            if (!reply) return Close(ex);
            ex.EntryName = *reply;
            return Send(ex, "SCORE", kTime);
        case kTime: {
            const std::optional<float> time = BoardTime(reply);
            if (!time) return Close(ex);
            ex.EntryTime = *time;
            return Send(ex, "OK", kNext);
        }
        case kNext:
            // A reply ends where the server pauses: a time it paused inside
            // was cut, and its rest comes ahead of "NEXT". So the entry is
            // written only once "NEXT" shows the time was whole.
            if (!reply || !reply->starts_with("NEXT")) return Close(ex);
            Board(ex.Entry).UserName = BoardName(ex.EntryName);
            Board(ex.Entry).Score = ex.EntryTime;
            if (reply != "NEXT") return Close(ex);
            if (ex.Entry == kEntries) {
                ex.Stage = kDone;  // the server says it without being asked
                return;
            }
            ++ex.Entry;
            return Send(ex, "NAME", kName);
        case kDone:
            return reply == "DONE" ? End(ex, 1) : Close(ex);
        case kSubmitOk:
            if (reply != "OK") return Close(ex);
            return Send(ex, ex.PlayerName, kScoreAsked);
        case kScoreAsked:
            if (reply == "BANNED") return Close(ex, 2);
            if (reply != "SCORE") return Close(ex);
            return Send(ex, StringFromSingle(ex.Time), kTimeGoingOut);
        case kGoodbye:
            return Close(ex, 1);  // the connection ends here whatever the answer
        default:
            return Close(ex);
    }
}

// A waiting form: the exchange on ScoreClient, run to its end.
int RunToEnd(ScoreExchange& ex) {
    for (double wait; (wait = StepScoreExchange(ex)) >= 0;) ConnectionWait(ex.Connection, wait);
    ScoreClient = ex.Connection;
    ScoreClientReplies = ex.Replies;
    return ex.Result;
}

ScoreExchange OnScoreClient() {
    ScoreExchange ex;
    ex.Connection = ScoreClient;
    ex.Replies = ScoreClientReplies;
    return ex;
}

// A download or a submission begins alike: the request, then the game number
// when the server asks for it, then "OK".
void BeginRequest(ScoreExchange& ex, std::string_view request, Stage first) {
    ex.Stage = kNone;
    ex.Result = 0;
    ex.Reply.clear();
    Send(ex, request, first);
}

}  // namespace

void BeginConnect(ScoreExchange& ex) {
    ConnectionClose(ex.Connection);
    ex = ScoreExchange{};
    ex.Connection = ConnectionStart(ServerAddress());
    ex.Stage = kOpening;
}

void BeginBoard(ScoreExchange& ex) {
    ex.Entry = 0;
    BeginRequest(ex, "GETBOARD", kBoardGameNumber);
}

void BeginSubmit(ScoreExchange& ex, std::string_view playerName, float time) {
    ex.PlayerName = playerName;
    ex.Time = time;
    BeginRequest(ex, "SENDSCORE", kSubmitGameNumber);
}

void BeginGoodbye(ScoreExchange& ex) { BeginRequest(ex, "CLOSE", kGoodbye); }

double ExchangeSeconds(int replies) {
    return std::min(kExchangeMostSeconds, kExchangeStartSeconds + kSecondsPerReply * std::max(replies, 0));
}

double StepScoreExchange(ScoreExchange& ex) {
    if (ex.Stage == kNone || ex.Stage == kEnded) return -1;
    if (ConnectionAge(ex.Connection) >= TimeUp(ex)) {
        Close(ex);
        return -1;
    }
    if (ex.Stage == kOpening) return StepOpening(ex);
    if (ex.Stage == kTimeGoingOut) return StepTimeGoingOut(ex);
    const ReplyState state = ReadMsg(ex.Connection, ex.Reply, AwaitedWords(ex.Stage));
    if (state == ReplyState::Reading) return LookAgainIn(ex, ReadMsgWait(ex.Connection, ex.Reply));
    std::optional<std::string> reply;
    if (state == ReplyState::Complete) {
        reply = ReplyText(ex.Reply);
        ++ex.Replies;
    }
    ex.Reply.clear();
    TakeReply(ex, reply);
    return ex.Stage == kEnded ? -1 : 0;
}

int ConnectServer() {
    ConnectionClose(ScoreClient);  // one left open by an exchange that ended early
    ScoreClient = 0;
    ScoreExchange ex;
    BeginConnect(ex);
    return RunToEnd(ex);
}

int GetBoard() {
    ScoreExchange ex = OnScoreClient();
    BeginBoard(ex);
    return RunToEnd(ex);
}

int SendScore(std::string_view playerName, float time) {
    ScoreExchange ex = OnScoreClient();
    BeginSubmit(ex, playerName, time);
    return RunToEnd(ex);
}

void DisconnectServer() {
    ScoreExchange ex = OnScoreClient();
    BeginGoodbye(ex);
    RunToEnd(ex);
}

bool BoardHolds(std::string_view playerName, float time) {
    const std::string name = BoardName(StringUpper(playerName));
    const double sent = StringToNumber(StringFromSingle(time));
    for (int i = 1; i <= kEntries; ++i)
        if (Board(i).UserName.Trimmed() == name && Board(i).Score == static_cast<float>(sent)) return true;
    return false;
}
