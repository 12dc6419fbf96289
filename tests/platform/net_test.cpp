// The TCP client against a loopback listener.
#include "net_internal.h"
#include "platform.h"
#include "platform/fake_backend.h"
#include "platform/platform_fixture.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How long a wait for something on loopback may take before the test gives
// up: the waits end as soon as it comes, and only a loaded machine ever
// makes them long, never this long.
constexpr auto kGiveUp = 30s;

// Polls `done` until it holds or kGiveUp passes; whether it holds.
template <class Done>
bool Eventually(Done done) {
    const auto until = std::chrono::steady_clock::now() + kGiveUp;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A listening socket on 127.0.0.1 with an ephemeral port.
class Listener {
public:
    explicit Listener(int backlog = 4) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, backlog) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            ADD_FAILURE() << "cannot listen on loopback";
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { Close(); }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int Port() const { return port_; }
    std::string Address(const std::string& host = "127.0.0.1") const {
        return "TCP/IP:" + std::to_string(port_) + ":" + host;
    }
    int Accept() const { return ::accept(fd_, nullptr, nullptr); }
    // Connections accepted from now on offer the client a small window.
    void SmallWindow() {
        int bytes = 2048;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Polls until some bytes arrive or kGiveUp passes.
std::string ReceiveSome(Handle h) {
    std::string got;
    Eventually([&] { return !(got = ConnectionReceive(h)).empty(); });
    return got;
}

std::string ServerRead(int fd, std::size_t want) {
    std::string got;
    char buf[256];
    while (got.size() < want) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

class NetTest : public ::testing::Test {
protected:
    void TearDown() override {
        ConnectionCloseAll();
        net::SetTimeout(saved_);
        net::SetLookup(nullptr);
    }
    double saved_ = net::Timeout();
};

TEST_F(NetTest, ExchangeWithoutWaiting) {
    Listener server;
    Handle h = ConnectionOpen(server.Address());
    ASSERT_GT(h, 0);
    int peer = server.Accept();
    ASSERT_GE(peer, 0);
    EXPECT_TRUE(ConnectionConnected(h));

    EXPECT_EQ(ConnectionReceive(h), "");  // nothing yet: does not wait

    ConnectionSend(h, "HELLO");
    EXPECT_EQ(ServerRead(peer, 5), "HELLO");

    ASSERT_EQ(::send(peer, "OK", 2, 0), 2);
    EXPECT_EQ(ReceiveSome(h), "OK");
    EXPECT_EQ(ConnectionReceive(h), "");

    ::close(peer);
    EXPECT_TRUE(Eventually([&] { return !ConnectionConnected(h); }));
    EXPECT_EQ(ConnectionReceive(h), "");
    ConnectionSend(h, "CLOSE");  // to a closed peer: no SIGPIPE, no error
    ConnectionClose(h);
    EXPECT_FALSE(ConnectionConnected(h));
}

TEST_F(NetTest, HostNamesResolve) {
    Listener server;
    Handle h = ConnectionOpen(server.Address("localhost"));
    if (h == 0) GTEST_SKIP() << "localhost does not resolve to 127.0.0.1 here";
    EXPECT_TRUE(ConnectionConnected(h));
}

TEST_F(NetTest, RefusedPortGivesZero) {
    int port;
    {
        Listener gone;
        port = gone.Port();
    }
    EXPECT_EQ(ConnectionOpen("TCP/IP:" + std::to_string(port) + ":127.0.0.1"), 0);
}

TEST_F(NetTest, MalformedAddressesGiveZero) {
    const char* bad[] = {
        "",
        "TCP/IP:",
        "TCP/IP:3571",
        "TCP/IP:3571:",
        "TCP/IP::127.0.0.1",
        "TCP/IP:abc:127.0.0.1",
        "TCP/IP: 3571:127.0.0.1",
        "TCP/IP:+3571:127.0.0.1",
        "TCP/IP:-1:127.0.0.1",
        "TCP/IP:0:127.0.0.1",
        "TCP/IP:65536:127.0.0.1",
        "TCP/IP:99999999999999999999:127.0.0.1",
        "UDP/IP:3571:127.0.0.1",
        "3571:127.0.0.1",
    };
    for (const char* address : bad) EXPECT_EQ(ConnectionOpen(address), 0) << address;
}

// Opening without waiting: the handle comes at once, the look-up and the
// connect go on, and the connection is then as ConnectionOpen's.
TEST_F(NetTest, StartOpensWithoutWaitingAndTellsWhenItIsOpen) {
    Listener open;
    std::string gone;
    {
        Listener closed;
        gone = closed.Address();
    }
    const struct {
        std::string address;
        bool connects;
    } cases[] = {{open.Address(), true}, {gone, false}, {"TCP/IP:3571:no-such-host.invalid", false}};
    net::SetTimeout(1.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const Handle h = ConnectionStart(c.address);
        ASSERT_NE(0, h);
        EXPECT_TRUE(Eventually([&] {
            if (!ConnectionOpening(h)) return true;
            EXPECT_FALSE(ConnectionConnected(h));
            EXPECT_EQ("", ConnectionReceive(h));
            return false;
        }));
        EXPECT_EQ(c.connects, ConnectionConnected(h));
        if (c.connects) {
            const int peer = open.Accept();
            ConnectionSend(h, "HELLO");
            EXPECT_EQ("HELLO", ServerRead(peer, 5));
            ::close(peer);
        }
        ConnectionClose(h);
    }
    for (const char* bad : {"", "TCP/IP:0:127.0.0.1", "3571:127.0.0.1"}) EXPECT_EQ(0, ConnectionStart(bad)) << bad;
}

// Its age counts from the start, its idleness from the last bytes either way,
// both on the real clock. A loaded machine may hold the test back between a
// send and the look at the idleness, for a while but not for most of a second.
TEST_F(NetTest, AgeAndIdlenessKeepToRealTime) {
    Listener server;
    const Handle h = ConnectionOpen(server.Address());
    ASSERT_NE(0, h);
    const int peer = server.Accept();
    std::this_thread::sleep_for(600ms);
    EXPECT_GE(ConnectionAge(h), 0.6);
    EXPECT_GE(ConnectionIdle(h), 0.6);
    ConnectionSend(h, "x");
    EXPECT_LT(ConnectionIdle(h), 0.5);
    std::this_thread::sleep_for(600ms);
    ::send(peer, "y", 1, 0);
    EXPECT_EQ("y", ReceiveSome(h));
    EXPECT_LT(ConnectionIdle(h), 0.5);
    EXPECT_GE(ConnectionAge(h), 1.2);
    ::close(peer);
    EXPECT_EQ(0, ConnectionAge(h + 100));
}

// Delivered: the peer's system has every byte; a peer that reads nothing
// with a small window leaves some under way.
TEST_F(NetTest, DeliveryWaitsForThePeerToHaveTheBytes) {
    Listener server;
    server.SmallWindow();
    const Handle h = ConnectionOpen(server.Address());
    ASSERT_NE(0, h);
    const int peer = server.Accept();
    ConnectionSend(h, "HELLO");
    EXPECT_TRUE(Eventually([&] { return ConnectionDelivery(h) == Delivery::Delivered; }));
    EXPECT_EQ("HELLO", ServerRead(peer, 5));

    ConnectionSend(h, std::string(16 * 1024, 'x'));  // more than the peer's window
    ASSERT_TRUE(ConnectionConnected(h));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Delivery::Sending, ConnectionDelivery(h));
    EXPECT_EQ(16u * 1024, ServerRead(peer, 16 * 1024).size());
    EXPECT_TRUE(Eventually([&] { return ConnectionDelivery(h) == Delivery::Delivered; }));
    ::close(peer);
    EXPECT_EQ(Delivery::Lost, ConnectionDelivery(h + 100));
}

// A peer that has ended its side still reads: what is sent to it is
// delivered, and it gets it. One that has closed, or reset, never
// acknowledges: what is sent after is lost, also once the reset has been
// seen (the send is then refused). Nothing goes out after our own side has
// ended. What the peer's close then tells of bytes it acknowledged: below.
TEST_F(NetTest, DeliveryTellsWhatThePeerGotWhateverItDidWithTheConnection) {
    // The peer's socket once it has done it, -1 once closed.
    using PeerDoes = int (*)(int peer);
    static constexpr PeerDoes kReads = [](int peer) { return peer; };
    static constexpr PeerDoes kEndsItsSide = [](int peer) { return ::shutdown(peer, SHUT_WR), peer; };
    static constexpr PeerDoes kCloses = [](int peer) { return ::close(peer), -1; };
    static constexpr PeerDoes kResets = [](int peer) {
        linger l{1, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        return ::close(peer), -1;
    };
    const struct Case {
        const char* what;
        PeerDoes before;    // what the peer does before the bytes are sent
        bool receiveFirst;  // the client has looked, and seen what the peer did
        bool shutFirst;     // the client has ended its side
        Delivery delivery;
    } cases[] = {
        {"reads", kReads, false, false, Delivery::Delivered},
        {"ended its side", kEndsItsSide, false, false, Delivery::Delivered},
        {"ended its side, seen", kEndsItsSide, true, false, Delivery::Delivered},
        {"closed", kCloses, false, false, Delivery::Lost},
        {"closed, seen", kCloses, true, false, Delivery::Lost},
        {"reset", kResets, false, false, Delivery::Lost},
        {"reset, seen", kResets, true, false, Delivery::Lost},
        {"ours ended", kReads, false, true, Delivery::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listener server;
        const Handle h = ConnectionOpen(server.Address());
        ASSERT_NE(0, h);
        const int peer = c.before(server.Accept());
        if (c.receiveFirst) {
            EXPECT_TRUE(Eventually([&] { return !ConnectionConnected(h); }));
            EXPECT_EQ("", ConnectionReceive(h));
        }
        if (c.shutFirst) ConnectionShutdown(h);
        ConnectionSend(h, "TIME");
        EXPECT_TRUE(Eventually([&] { return ConnectionDelivery(h) != Delivery::Sending; }));
        EXPECT_EQ(c.delivery, ConnectionDelivery(h));
        if (peer >= 0) {
            EXPECT_EQ(c.delivery == Delivery::Delivered ? "TIME" : "", ServerRead(peer, 4));
            ::close(peer);
        }
        ConnectionClose(h);
    }

    // Acknowledged, and then the peer closes. With the bytes unread it resets
    // the connection, so they count as lost, also when it had ended its side
    // before they came, as long as ours is open. Once our side has ended too,
    // its system has seen both ends and closes in silence, unread or not: the
    // bytes stay delivered.
    const struct Closing {
        const char* what;
        bool endedFirst;  // the peer ended its side before the bytes came, and the client saw it
        bool shutAfter;   // the client ended its side once they were delivered
        bool reads;       // the peer reads them before it closes
        Delivery delivery;
    } closes[] = {
        {"unread", false, false, false, Delivery::Lost},
        {"its side ended first, unread", true, false, false, Delivery::Lost},
        {"its side ended first, read", true, false, true, Delivery::Delivered},
        {"its side ended first, unread, after ours ended", true, true, false, Delivery::Delivered},
    };
    for (const Closing& c : closes) {
        SCOPED_TRACE(std::string("acknowledged, then closed: ") + c.what);
        Listener server;
        const Handle h = ConnectionOpen(server.Address());
        ASSERT_NE(0, h);
        const int peer = server.Accept();
        if (c.endedFirst) {
            ::shutdown(peer, SHUT_WR);
            EXPECT_TRUE(Eventually([&] { return !ConnectionConnected(h); }));
        }
        ConnectionSend(h, "TIME");
        EXPECT_TRUE(Eventually([&] { return ConnectionDelivery(h) == Delivery::Delivered; }));
        if (c.shutAfter) ConnectionShutdown(h);
        if (c.reads) {
            EXPECT_EQ("TIME", ServerRead(peer, 4));
        }
        std::this_thread::sleep_for(50ms);  // our end has reached it
        ::close(peer);
        if (c.delivery == Delivery::Lost) {
            EXPECT_TRUE(Eventually([&] { return ConnectionDelivery(h) == Delivery::Lost; }));
        } else {
            std::this_thread::sleep_for(100ms);  // a reset would have come on the loopback
            EXPECT_EQ(Delivery::Delivered, ConnectionDelivery(h));
        }
        ConnectionClose(h);
    }
}

// Ending our side: the peer reads the end after what was sent, and can go on
// saying what it was saying, which still comes.
TEST_F(NetTest, ShutdownEndsOurSideAndStillReceives) {
    Listener server;
    const Handle h = ConnectionOpen(server.Address());
    ASSERT_NE(0, h);
    const int peer = server.Accept();
    ConnectionSend(h, "TIME");
    ConnectionShutdown(h);
    EXPECT_EQ("TIME", ServerRead(peer, 100)) << "and then the end";
    ASSERT_EQ(3, ::send(peer, "BYE", 3, MSG_NOSIGNAL));
    EXPECT_EQ("BYE", ReceiveSome(h));
    EXPECT_TRUE(ConnectionConnected(h));
    ::close(peer);
    EXPECT_TRUE(Eventually([&] { return !ConnectionConnected(h); }));
    ConnectionClose(h);
}

TEST_F(NetTest, UnknownHostGivesZeroInTime) {
    net::SetTimeout(1.0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ConnectionOpen("TCP/IP:3571:no-such-host.invalid"), 0);
    // Within its second, and a loaded machine's delays: far from a resolver's own retries.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
}

// A listener whose accept queue is full drops further connection attempts,
// like a host that never answers.
class SilentListener : public Listener {
public:
    SilentListener() : Listener(0) {
        for (int i = 0; i < 8; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<std::uint16_t>(Port()));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
            fillers_.push_back(fd);
        }
        std::this_thread::sleep_for(50ms);
    }
    ~SilentListener() {
        for (int fd : fillers_) ::close(fd);
    }

private:
    std::vector<int> fillers_;
};

// The look-up the opening tests put in: it gives the ports set here, each on
// 127.0.0.1 and in their order, or, with none set, never answers (until the
// case ends).
struct StandInLookup {
    static inline std::mutex lock;
    static inline std::condition_variable testEnded;
    static inline std::vector<int> ports;
    static inline int tests = 0;  // ended so far

    static int Lookup(const char*, const char*, const addrinfo* hints, addrinfo** result) {
        std::unique_lock guard(lock);
        if (ports.empty()) {
            const int test = tests;
            testEnded.wait_for(guard, kGiveUp, [test] { return tests != test; });
            return EAI_AGAIN;
        }
        addrinfo numeric = *hints;
        numeric.ai_flags |= AI_NUMERICHOST | AI_NUMERICSERV;
        addrinfo* head = nullptr;
        addrinfo** tail = &head;
        // One list of several look-ups: freeaddrinfo frees it entry by entry.
        for (int port : ports) {
            if (::getaddrinfo("127.0.0.1", std::to_string(port).c_str(), &numeric, tail) != 0) {
                if (head != nullptr) ::freeaddrinfo(head);
                return EAI_FAIL;
            }
            while (*tail != nullptr) tail = &(*tail)->ai_next;
        }
        *result = head;
        return 0;
    }
    static void Start(std::vector<int> to) {
        std::lock_guard guard(lock);
        ports = std::move(to);
    }
    static void End() {
        {
            std::lock_guard guard(lock);
            ++tests;
        }
        testEnded.notify_all();
    }
};

// The opening limit holds for the look-up and again for each address: an
// opening never ends sooner, and ends soon after, however long the look-up
// or a connect would take (the system's own connect time-out is minutes).
TEST_F(NetTest, OpeningKeepsItsLimitForTheLookUpAndForEachAddress) {
    constexpr double kLimit = 0.3;
    SilentListener silent;
    Listener open;
    const struct {
        const char* what;
        std::vector<int> ports;  // none: the look-up never answers
        bool opens;
        int limits;  // the limits it waits at least
    } cases[] = {
        {"a look-up that never answers", {}, false, 1},
        {"an address that never answers", {silent.Port()}, false, 1},
        {"two that never answer, a limit each", {silent.Port(), silent.Port()}, false, 2},
        {"one that never answers, then one that does", {silent.Port(), open.Port()}, true, 1},
    };
    net::SetTimeout(kLimit);
    net::SetLookup(StandInLookup::Lookup);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandInLookup::Start(c.ports);
        const auto start = std::chrono::steady_clock::now();
        const Handle h = ConnectionOpen("TCP/IP:3571:quenholt.test");
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        StandInLookup::End();
        EXPECT_EQ(c.opens, h != 0);
        EXPECT_GE(took, c.limits * kLimit);
        // Within its limits and a loaded machine's delays.
        EXPECT_LT(took, c.limits * kLimit + 10.0);
        if (h != 0) ::close(open.Accept());
        ConnectionClose(h);
    }
}

TEST_F(NetTest, OneReceiveIsCapped) {
    Listener server;
    Handle h = ConnectionOpen(server.Address());
    ASSERT_GT(h, 0);
    int peer = server.Accept();
    std::string flood(3 * net::kMaxReceive, 'x');
    std::thread writer([&] {
        std::size_t sent = 0;
        while (sent < flood.size()) {
            ssize_t n = ::send(peer, flood.data() + sent, flood.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    });
    std::size_t total = 0;
    auto until = std::chrono::steady_clock::now() + kGiveUp;
    while (total < flood.size() && std::chrono::steady_clock::now() < until) {
        std::string part = ConnectionReceive(h);
        ASSERT_LE(part.size(), net::kMaxReceive);
        total += part.size();
    }
    writer.join();
    ::close(peer);
    EXPECT_EQ(total, flood.size());
}

TEST_F(NetTest, UnknownHandlesAreHarmless) {
    EXPECT_EQ(ConnectionReceive(0), "");
    EXPECT_FALSE(ConnectionConnected(0));
    ConnectionSend(12345, "x");
    ConnectionClose(12345);
}

}  // namespace

namespace {

class NetWaitTest : public PlatformTest {
protected:
    void TearDown() override {
        ConnectionCloseAll();
        PlatformTest::TearDown();
    }
};

int g_ticks = 0;
double g_firstTick = 0;  // the virtual clock at the first

TEST_F(NetWaitTest, WaitEndsWithBytesWithTheEndOrWithTheTimeAndTimersRunMeanwhile) {
    Listener listener;
    const Handle h = ConnectionOpen(listener.Address());
    ASSERT_NE(0, h);
    const int peer = listener.Accept();

    g_ticks = 0;
    const int timer = EventTimerNew();
    EventTimerSet(timer, 0.05, [] {
        if (g_ticks++ == 0) g_firstTick = headless::Now();
    });
    EventTimerSwitch(timer, TimerSwitch::On);
    const double start = headless::Now();
    EXPECT_FALSE(ConnectionWait(h, 0.3));
    const double end = headless::Now();
    EXPECT_GE(end - start, 0.3);  // the virtual clock keeps to the real wait
    EXPECT_LT(end - start, 10.0);  // ends at its time, however late a loaded machine wakes it
    // The timer ran during the wait, not only once it ended. How many times
    // is the machine's: a thread held past several due times runs it once.
    ASSERT_GE(g_ticks, 1);
    EXPECT_LT(g_firstTick, end);
    EventTimerSwitch(timer, TimerSwitch::Off);

    ::send(peer, "x", 1, 0);
    EXPECT_TRUE(ConnectionWait(h, 2));
    EXPECT_EQ("x", ConnectionReceive(h));

    ::close(peer);
    EXPECT_TRUE(ConnectionWait(h, 2));
    EXPECT_EQ("", ConnectionReceive(h));
    EXPECT_FALSE(ConnectionConnected(h));

    EXPECT_FALSE(ConnectionWait(h + 100, 2));
}

// A back end on the real clock, as the window's is, that counts the time it
// was asked to sleep.
class RealClockBackend final : public NoWindowBackend {
public:
    double Now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    void WaitUntil(double t) override {
        const double wait = t - Now();
        if (wait <= 0) return;
        slept += wait;
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    backend::SoundDriver& Sound() override { return *sound_; }

    double slept = 0;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
    std::unique_ptr<backend::SoundDriver> sound_ = backend::MakeNullSoundDriver();
};

// On a real clock the wait is the connection's alone: the clock has moved on
// by itself, and waiting on it again would sleep each slice twice.
TEST_F(NetWaitTest, AWaitOnARealClockSleepsOnce) {
    Listener listener;
    const Handle h = ConnectionOpen(listener.Address());
    ASSERT_NE(0, h);
    const int peer = listener.Accept();
    RealClockBackend real;
    {
        UseBackend use(real);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ConnectionWait(h, 0.3));
        EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.3);
        ::send(peer, "x", 1, 0);
        EXPECT_TRUE(ConnectionWait(h, 2));
    }
    EXPECT_EQ(0, real.slept) << "seconds slept on the clock besides the connection's own wait";
    ::close(peer);
}

}  // namespace
