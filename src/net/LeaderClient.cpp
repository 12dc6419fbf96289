// Nothing the server sends is trusted: a name is kept to printable characters,
// a time negative or beyond any play time is refused (one without digits reads
// as 0, an empty place, as the platform's parser gives it), and every failed
// exchange closes the connection.
#include "net/LeaderClient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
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
    kLastNext,  // after the 20th entry: "DONE" follows unasked, often in the same receive
    kDone,
    // submit a time
    kSubmitGameNumber,
    kSubmitOk,
    kScoreAsked,    // the answer to the name
    kTimeGoingOut,  // the time, answered by nothing: the last word on the connection
    kSeeingOff,     // the server has it: its last words are let come before the connection ends
    kHearingOut,    // the server's end came first: our side stays open for its close
    // disconnect
    kGoodbye,
    kEnded,
};

// What each stage awaits: the words of the exchange it acts on, and what else
// may come. A stage not listed awaits no reply.
constexpr std::string_view kHelloWords[] = {"OK", "BANNED"};
constexpr std::string_view kLockedWords[] = {"LOCKED"};
constexpr std::string_view kGameNumberWords[] = {"GAMENO"};
constexpr std::string_view kOkWords[] = {"OK"};
constexpr std::string_view kNextWords[] = {"NEXT"};
constexpr std::string_view kDoneWords[] = {"DONE"};
constexpr std::string_view kScoreAskedWords[] = {"SCORE", "BANNED"};
constexpr std::string_view kGoodbyeWords[] = {"GOODBYE"};

struct StageReply {
    Stage stage;
    AwaitedReply awaited;
};
constexpr StageReply kStageReplies[] = {
    {kHello,             {ReplyShape::Word,   kHelloWords}},
    {kChallenge,         {ReplyShape::Number, {}}},
    {kLocked,            {ReplyShape::Word,   kLockedWords}},
    {kBoardGameNumber,   {ReplyShape::Text,   kGameNumberWords}},  // anything else is used up
    {kBoardOk,           {ReplyShape::Word,   kOkWords}},
    {kName,              {ReplyShape::Text,   {}}},
    {kTime,              {ReplyShape::Number, {}}},
    {kNext,              {ReplyShape::Word,   kNextWords}},
    {kLastNext,          {ReplyShape::Word,   kNextWords, true}},
    {kDone,              {ReplyShape::Word,   kDoneWords}},
    {kSubmitGameNumber,  {ReplyShape::Text,   kGameNumberWords}},
    {kSubmitOk,          {ReplyShape::Word,   kOkWords}},
    {kScoreAsked,        {ReplyShape::Word,   kScoreAskedWords}},
    {kGoodbye,           {ReplyShape::Word,   kGoodbyeWords}},
};

const AwaitedReply& Awaited(int stage) {
    for (const StageReply& r : kStageReplies)
        if (r.stage == stage) return r.awaited;
    static constexpr AwaitedReply kNothing{ReplyShape::Word, {}};
    return kNothing;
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

// A time without digits is a placeholder for an empty place ("N/A", blanks).
std::optional<float> BoardTime(const std::optional<std::string>& reply) {
    if (!reply) return std::nullopt;
    if (!HoldsNumber(*reply)) return 0.0f;
    const double time = StringToNumber(*reply);
    if (!(time >= 0 && time <= kLongestTime)) return std::nullopt;
    return static_cast<float>(time);
}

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
    double LongestGap = 0;     // the longest pause inside a reply, seconds
    bool AfterWord = false;    // the reply taken last was a word: blanks that come next are its own
    double DeliveredAt = 0;    // when the server's system had acknowledged the whole time
};

// Each connection's pace, as long as the connection lives: the platform's
// handles are never given twice. A record is made on first use and forgotten
// when the client ends the connection; records of connections that ended
// otherwise go when the next one is forgotten.
std::map<Handle, ServerPace> g_paces;

ServerPace& PaceOf(Handle connection) { return g_paces[connection]; }

void ForgetPace(Handle connection) {
    g_paces.erase(connection);
    std::erase_if(g_paces, [](const auto& entry) { return ConnectionAge(entry.first) <= 0; });
}

std::string ServerAddress() { return "TCP/IP:" + std::to_string(ServerPort) + ":" + ServerHost; }

// The server's time on the connection until its age `at`: what the replies
// taken took, and what the one awaited has taken so far.
double TakenBy(const ServerPace& pace, double at) {
    return pace.Taken + (pace.Awaiting ? std::max(at - pace.AwaitedSince, 0.0) : 0.0);
}

// What the server awaited took, until its age `at`, is its time; what the
// client does next is the client's.
void StopAwaiting(ServerPace& pace, double at) {
    pace.Taken = TakenBy(pace, at);
    pace.Awaiting = false;
}

// Seconds of the server's time the connection has left at its age `at`.
double TimeLeft(const ScoreExchange& ex, double at) {
    const ServerPace& pace = PaceOf(ex.Connection);
    const auto seconds = ex.Patient ? PatientSeconds : ExchangeSeconds;
    return seconds(pace.Replies, pace.Paid) - TakenBy(pace, at);
}

double TimeLeftNow(const ScoreExchange& ex) { return TimeLeft(ex, ConnectionAge(ex.Connection)); }

void End(ScoreExchange& ex, int result) {
    if (ex.Connection != 0) StopAwaiting(PaceOf(ex.Connection), ConnectionAge(ex.Connection));
    ex.Stage = kEnded;
    ex.Result = result;
}

void EndConnection(Handle& connection) {
    ConnectionClose(connection);
    ForgetPace(connection);
    connection = 0;
}

// Ends the exchange and its connection.
void Close(ScoreExchange& ex, int result = 0) {
    EndConnection(ex.Connection);
    End(ex, result);
}

// From now on the server's time counts against the reply awaited next.
void Await(ScoreExchange& ex) {
    ServerPace& pace = PaceOf(ex.Connection);
    pace.Awaiting = true;
    pace.AwaitedSince = ConnectionAge(ex.Connection);
}

// What the server said before a request answers none: what came unread, and
// what came behind the reply taken last.
void Say(ScoreExchange& ex, std::string_view msg) {
    ex.Reply.clear();
    SendMsg(ex.Connection, msg);
}

void Send(ScoreExchange& ex, std::string_view msg, Stage next) {
    Say(ex, msg);
    Await(ex);
    ex.Stage = next;
}

// What a look at the reply being read showed of the server's pace: how long
// it paused inside the reply.
void NotePace(ServerPace& pace, const ReplyLook& look) {
    if (look.arrived >= 0) pace.LongestGap = std::max(pace.LongestGap, look.gap);
}

// A reply whose last bytes arrived at the connection's age `arrived` is whole:
// it earns the connection its time.
void Earn(const ScoreExchange& ex, ServerPace& pace, double arrived) {
    const double took = std::max(arrived - pace.AwaitedSince, 0.0);
    StopAwaiting(pace, arrived);
    ++pace.Replies;
    pace.Paid += std::min(took, ex.Patient ? kReplyWait : kReplyTimePaid);
}

// At most until the connection's time is up.
double LookAgainIn(const ScoreExchange& ex, double seconds) {
    return std::clamp(TimeLeftNow(ex), 0.0, std::max(seconds, 0.0));
}

// An exchange out of the server's time fails.
double Cut(ScoreExchange& ex) {
    Close(ex);
    return -1;
}

// The opening is bounded by the connection's own limits, which look at its
// progress before the clock; the server's time begins with the greeting.
double StepOpening(ScoreExchange& ex) {
    if (ConnectionOpening(ex.Connection)) return kOpeningLook;
    if (!ConnectionConnected(ex.Connection)) return Cut(ex);
    Send(ex, "HELLO", kHello);
    return 0;
}

// The time is the last thing sent on its connection: nothing frames it, and
// a message behind it would reach a server that reads late in the same
// receive, however long the client paused first. It is going out until the
// server's system has acknowledged every byte of it; a connection that ends,
// resets or refuses before that has lost it, and the submission fails. A
// look that finds it acknowledged moves on whatever the clock says, so a game
// held meanwhile has still submitted it. What the server says meanwhile
// belongs to no request and is dropped. A server whose end has come by then
// is heard out (StepHearingOut); the others are seen off.
double StepTimeGoingOut(ScoreExchange& ex) {
    DropUnread(ex.Connection);
    switch (ConnectionDelivery(ex.Connection)) {
        case Delivery::Delivered: {
            PaceOf(ex.Connection).DeliveredAt = ConnectionAge(ex.Connection);
            const bool serverOn = ConnectionConnected(ex.Connection);
            if (serverOn) ConnectionShutdown(ex.Connection);  // nothing follows the time
            ex.Stage = serverOn ? kSeeingOff : kHearingOut;
            return 0;
        }
        case Delivery::Lost:
            Close(ex);
            return -1;
        case Delivery::Sending: break;
    }
    return TimeLeftNow(ex) > 0 ? LookAgainIn(ex, kSendingLook) : Cut(ex);
}

// How long the server's end is still waited for after the time: as long as a
// reply may take, never past the connection's time.
double AfterTheTimeLeft(const ScoreExchange& ex) {
    const double since = ConnectionAge(ex.Connection) - PaceOf(ex.Connection).DeliveredAt;
    return std::min(kReplyWait - since, TimeLeftNow(ex));
}

// The connection after the time ends in order: the client has ended its
// side, and lets the server finish what it is writing (the blanks of a padded
// "SCORE", a byte at a time) and end its own, reading and dropping what
// comes. Closing while the server still writes would reset the connection and
// refuse the server's next write, before it has read the time. A server that
// closes with the time unread resets the connection: the time did not reach
// it, and the submission fails. One that ends in order, or is still there
// when the wait is over, has it.
double StepSeeingOff(ScoreExchange& ex) {
    DropUnread(ex.Connection);
    const double left = AfterTheTimeLeft(ex);
    if (ConnectionConnected(ex.Connection) && left > 0) return left;
    Close(ex, ConnectionDelivery(ex.Connection) == Delivery::Lost ? 0 : 1);
    return -1;
}

// A server whose end has come by the time the time is acknowledged has said
// nothing by it of whether it read the time: it may have ended its side
// before the time came, or as it came, and never read it (one that closes as
// soon as it has read it is among them: its end comes with the
// acknowledgement). Closing with the time unread, it resets the connection,
// but only while our side is open: once our end has reached it, its system
// has seen both ends and closes in silence, whatever is unread. So our side
// stays open for the same wait: a reset meanwhile has lost the time; a server
// still there when the wait is over, or gone in silence (which it does only
// with nothing unread), has it. Closing then ends our side.
double StepHearingOut(ScoreExchange& ex) {
    DropUnread(ex.Connection);  // a close with bytes unread would reset a server still reading
    const bool reset = ConnectionDelivery(ex.Connection) == Delivery::Lost;
    const double left = AfterTheTimeLeft(ex);
    if (!reset && left > 0) return left;
    Close(ex, reset ? 0 : 1);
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
            if (reply == "GAMENO") Say(ex, StringFromInt16(GameNumber));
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
            return Send(ex, "OK", ex.Entry == kEntries ? kLastNext : kNext);
        }
        case kNext:
        case kLastNext:
            // A time ends where the server pauses: one it paused inside was
            // cut, and its rest comes ahead of "NEXT". So the entry is
            // written only once "NEXT" shows the time was whole.
            if (!reply || !reply->starts_with("NEXT")) return Close(ex);
            Board(ex.Entry).UserName = BoardName(ex.EntryName);
            Board(ex.Entry).Score = ex.EntryTime;
            if (reply != "NEXT") return Close(ex);
            if (ex.Stage == kLastNext) {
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
    return ex.Result;
}

ScoreExchange OnScoreClient() {
    ScoreExchange ex;
    ex.Connection = ScoreClient;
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

void BeginConnect(ScoreExchange& ex, bool patient) {
    EndConnection(ex.Connection);
    ex = ScoreExchange{};
    ex.Patient = patient;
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

double PatientSeconds(int replies, double paid) {
    return kExchangeStartSeconds + kSecondsPerReply * std::max(replies, 0) + std::max(paid, 0.0);
}

double ExchangeSeconds(int replies, double paid) { return std::min(kExchangeMostSeconds, PatientSeconds(replies, paid)); }

double StepScoreExchange(ScoreExchange& ex) {
    if (ex.Stage == kNone || ex.Stage == kEnded) return -1;
    if (ex.Stage == kOpening) return StepOpening(ex);
    if (ex.Stage == kTimeGoingOut) return StepTimeGoingOut(ex);
    if (ex.Stage == kSeeingOff) return StepSeeingOff(ex);
    if (ex.Stage == kHearingOut) return StepHearingOut(ex);
    // What has arrived is read before the time is judged: a reply that came
    // in time while the game was held elsewhere is in time.
    ServerPace& pace = PaceOf(ex.Connection);
    const AwaitedReply& awaited = Awaited(ex.Stage);
    ReplyLook look = ReadMsg(ex.Connection, ex.Reply, awaited, {pace.LongestGap, pace.AfterWord});
    NotePace(pace, look);
    if (look.state == ReplyState::Reading) return TimeLeftNow(ex) > 0 ? LookAgainIn(ex, look.wait) : Cut(ex);
    std::optional<std::string> reply;
    if (look.state == ReplyState::Complete) {
        const double arrived = ConnectionAge(ex.Connection) - ConnectionIdle(ex.Connection);
        if (TimeLeft(ex, arrived) <= 0) return Cut(ex);
        reply = ReplyText(ex.Reply);
        Earn(ex, pace, arrived);
    }
    pace.AfterWord = reply && std::ranges::find(awaited.words, *reply) != awaited.words.end();
    ex.Reply = std::move(look.following);  // the next reply's beginning, when the server went on unasked
    TakeReply(ex, reply);
    if (ex.Stage == kEnded) return -1;
    Await(ex);  // the next reply, asked for or not
    return 0;
}

int ConnectServer() {
    EndConnection(ScoreClient);  // one left open by an exchange that ended early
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
    if (ScoreClient == 0) return;  // an exchange that failed has ended the connection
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
