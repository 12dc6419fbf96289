// A TCP client over non-blocking sockets. Nothing a peer does may hang or
// crash the game: the look-up and the connect are bounded in time and can be
// waited for a step at a time, a send never raises SIGPIPE, and one receive
// takes at most kMaxReceive bytes.
#include "backend.h"
#include "net_internal.h"
#include "platform.h"
#include "runtime.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

Clock::duration Seconds(double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); }

struct Address {
    std::string host;
    std::string port;
};

// "TCP/IP:<port>:<host>", the port 1..65535 in plain digits.
std::optional<Address> ParseAddress(std::string_view text) {
    constexpr std::string_view kPrefix = "TCP/IP:";
    if (text.size() <= kPrefix.size()) return std::nullopt;
    for (std::size_t i = 0; i < kPrefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != kPrefix[i]) return std::nullopt;
    text.remove_prefix(kPrefix.size());
    auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 5) return std::nullopt;
    long port = 0;
    for (char c : text.substr(0, colon)) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    std::string_view host = text.substr(colon + 1);
    if (port < 1 || port > 65535 || host.empty() || host.find('\0') != std::string_view::npos) return std::nullopt;
    return Address{std::string(host), std::to_string(port)};
}

net::LookupFunction g_lookup = ::getaddrinfo;

// getaddrinfo has no time limit of its own: it runs on a helper thread, and
// when it takes too long the helper is left to finish alone.
struct Lookup {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    addrinfo* result = nullptr;
    ~Lookup() {
        if (result) freeaddrinfo(result);
    }
};

std::shared_ptr<Lookup> StartLookup(const Address& address) {
    auto lookup = std::make_shared<Lookup>();
    std::thread helper;
    try {
        helper = std::thread([lookup, address, lookupFunction = g_lookup] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* result = nullptr;
            if (lookupFunction(address.host.c_str(), address.port.c_str(), &hints, &result) != 0) result = nullptr;
            std::lock_guard lock(lookup->m);
            lookup->result = result;
            lookup->done = true;
            lookup->cv.notify_all();
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
    helper.detach();
    return lookup;
}

// A connection is opened in steps that never wait: the look-up, then a
// non-blocking connect to each address it gave in turn, each step bounded by
// the time-out.
struct Connection {
    int fd = -1;           // the socket; while opening, the connect under way
    bool opening = false;
    bool open = false;     // opened, and no send or receive has failed since (a reset, a refusal)
    bool ended = false;    // the peer has ended its side: it sends no more, though it may still read
    bool finished = false; // we have ended ours
    bool lost = false;     // bytes handed to ConnectionSend that never went out
    std::shared_ptr<Lookup> lookup;  // while opening
    const addrinfo* next = nullptr;  // the address tried now, of lookup's result
    Clock::time_point started, lastActive, stepStarted;
};

std::map<Handle, Connection> g_connections;
Handle g_nextHandle = 1;
double g_timeout = 4.0;

Connection* Find(Handle handle) {
    auto it = g_connections.find(handle);
    return it == g_connections.end() ? nullptr : &it->second;
}

void MarkFailed(Connection& c) { c.open = false; }

void CloseSocket(Connection& c) {
    if (c.fd >= 0) ::close(c.fd);
    c.fd = -1;
}

void EndOpening(Connection& c, bool opened) {
    c.opening = false;
    c.open = opened;
    c.lookup.reset();
    c.next = nullptr;
    if (!opened) CloseSocket(c);
    if (opened) {
        int one = 1;
        ::setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Each receive says when its bytes arrived: a game held up between
        // two looks does not make the peer seem slow.
        ::setsockopt(c.fd, SOL_SOCKET, SO_TIMESTAMPNS, &one, sizeof one);
    }
    c.lastActive = Clock::now();
}

// A non-blocking connect to c.next: true when it is under way or done.
bool BeginConnect(Connection& c) {
    const addrinfo& ai = *c.next;
    c.fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
    if (c.fd < 0) return false;
    c.stepStarted = Clock::now();
    if (::connect(c.fd, ai.ai_addr, ai.ai_addrlen) == 0 || errno == EINPROGRESS) return true;
    CloseSocket(c);
    return false;
}

// 1 connected, 0 still connecting, -1 this address failed.
int ConnectOutcome(Connection& c) {
    pollfd p{c.fd, POLLOUT, 0};
    int ready;
    do ready = ::poll(&p, 1, 0);
    while (ready < 0 && errno == EINTR);
    if (ready == 0) return SecondsSince(c.stepStarted) < g_timeout ? 0 : -1;
    int error = 0;
    socklen_t len = sizeof error;
    if (ready < 0 || ::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) return -1;
    return 1;
}

// Moves an opening connection on as far as it goes without waiting.
void Advance(Connection& c) {
    if (!c.opening) return;
    if (c.next == nullptr) {
        std::unique_lock lock(c.lookup->m);
        if (!c.lookup->done) {
            lock.unlock();
            if (SecondsSince(c.started) >= g_timeout) EndOpening(c, false);
            return;
        }
        if (c.lookup->result == nullptr) {
            lock.unlock();
            EndOpening(c, false);
            return;
        }
        c.next = c.lookup->result;
        lock.unlock();
        if (!BeginConnect(c)) c.fd = -1;
    }
    for (;;) {
        const int outcome = c.fd >= 0 ? ConnectOutcome(c) : -1;
        if (outcome == 0) return;
        if (outcome == 1) return EndOpening(c, true);
        CloseSocket(c);
        do c.next = c.next->ai_next;
        while (c.next != nullptr && !BeginConnect(c));
        if (c.next == nullptr) return EndOpening(c, false);
    }
}

// Waits at most `seconds` for an opening connection's step to be over.
void WaitForStep(Connection& c, double seconds) {
    if (!c.opening || seconds <= 0) return;
    if (c.next == nullptr) {
        std::shared_ptr<Lookup> lookup = c.lookup;
        std::unique_lock lock(lookup->m);
        lookup->cv.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return lookup->done; });
        return;
    }
    pollfd p{c.fd, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(std::ceil(seconds * 1000)));
}

// One receive, and when its last bytes arrived (the kernel's stamp on the
// real-time clock, brought onto the steady one); now when there is no stamp.
ssize_t ReceiveStamped(int fd, char* into, std::size_t size, Clock::time_point& arrived) {
    iovec io{into, size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd, &msg, MSG_DONTWAIT);
    arrived = Clock::now();
    if (n <= 0) return n;
    for (cmsghdr* m = CMSG_FIRSTHDR(&msg); m != nullptr; m = CMSG_NXTHDR(&msg, m)) {
        if (m->cmsg_level != SOL_SOCKET || m->cmsg_type != SCM_TIMESTAMPNS) continue;
        timespec stamp;
        std::memcpy(&stamp, CMSG_DATA(m), sizeof stamp);
        if (stamp.tv_sec == 0) continue;  // bytes that came before stamps were asked for
        timespec real;
        ::clock_gettime(CLOCK_REALTIME, &real);
        const double ago = static_cast<double>(real.tv_sec - stamp.tv_sec) + (real.tv_nsec - stamp.tv_nsec) / 1e9;
        if (ago > 0) arrived -= Seconds(ago);
    }
    return n;
}

}  // namespace

Handle ConnectionStart(std::string_view address) {
    auto parsed = ParseAddress(address);
    if (!parsed) return 0;
    auto lookup = StartLookup(*parsed);
    if (!lookup) return 0;
    Connection c;
    c.opening = true;
    c.lookup = std::move(lookup);
    c.started = c.lastActive = Clock::now();
    const Handle handle = g_nextHandle++;
    g_connections[handle] = std::move(c);
    return handle;
}

bool ConnectionOpening(Handle connection) {
    Connection* c = Find(connection);
    if (!c) return false;
    Advance(*c);
    return c->opening;
}

Handle ConnectionOpen(std::string_view address) {
    const Handle handle = ConnectionStart(address);
    if (handle == 0) return 0;
    constexpr double kSlice = 0.010;
    while (ConnectionOpening(handle)) WaitForStep(*Find(handle), kSlice);
    if (Find(handle)->open) return handle;
    ConnectionClose(handle);
    return 0;
}

void ConnectionSend(Handle connection, std::string_view bytes) {
    Connection* c = Find(connection);
    if (!c) return;
    if (!c->open || c->finished) {
        c->lost = c->lost || !bytes.empty();
        return;
    }
    // A peer that stops reading fills our buffer; wait a little, then give up.
    auto deadline = Clock::now() + Seconds(g_timeout);
    c->lastActive = Clock::now();
    while (!bytes.empty()) {
        ssize_t n = ::send(c->fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{c->fd, POLLOUT, 0};
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0) > 0 && !(p.revents & (POLLERR | POLLHUP)))
                continue;
        }
        MarkFailed(*c);
        c->lost = true;
        return;
    }
    c->lastActive = Clock::now();
}

std::string ConnectionReceive(Handle connection) {
    Connection* c = Find(connection);
    if (!c || c->opening || c->fd < 0) return {};
    std::string out;
    char chunk[8192];
    Clock::time_point arrived;
    while (out.size() < net::kMaxReceive) {
        std::size_t want = std::min(sizeof chunk, net::kMaxReceive - out.size());
        ssize_t n = ReceiveStamped(c->fd, chunk, want, arrived);
        if (n > 0) {
            out.append(chunk, static_cast<std::size_t>(n));
            // Never before what the connection did last: a clock set back
            // or a stamp from before our own send.
            c->lastActive = std::max(c->lastActive, arrived);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n == 0)
            c->ended = true;  // the peer sends no more; it may still read what we send
        else
            MarkFailed(*c);
        break;
    }
    return out;
}

bool ConnectionConnected(Handle connection) {
    Connection* c = Find(connection);
    if (!c || !c->open || c->ended) return false;
    pollfd p{c->fd, POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0) {
        if (p.revents & POLLERR) MarkFailed(*c);
        if (p.revents & (POLLRDHUP | POLLHUP)) c->ended = true;
    }
    return c->open && !c->ended;
}

double ConnectionAge(Handle connection) {
    const Connection* c = Find(connection);
    return c ? SecondsSince(c->started) : 0;
}

double ConnectionIdle(Handle connection) {
    const Connection* c = Find(connection);
    return c ? SecondsSince(c->lastActive) : 0;
}

// The peer's system acknowledges every byte it takes; one that was closed or
// reset answers with a reset instead, and no acknowledgement comes after it.
// A peer that closes with bytes unread resets the connection too, so bytes
// acknowledged before a reset may never have been read: a reset, whenever it
// came, loses them. Otherwise the count of bytes not yet acknowledged tells:
// none, and the peer has them all; some, and they are under way while the
// connection stands, and lost once it has ended (the state is taken first,
// so that the count read after it is final for an ended connection). Bytes
// that ConnectionSend could not hand over are lost from the start.
Delivery ConnectionDelivery(Handle connection) {
    Connection* c = Find(connection);
    if (!c || c->opening || c->fd < 0) return Delivery::Lost;
    pollfd p{c->fd, 0, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & POLLERR)) MarkFailed(*c);  // a reset not looked at yet
    if (!c->open || c->lost) return Delivery::Lost;
    tcp_info info{};
    socklen_t length = sizeof info;
    int queued = 0;
    if (::getsockopt(c->fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 || ::ioctl(c->fd, SIOCOUTQ, &queued) != 0)
        return Delivery::Lost;
    if (queued == 0) return Delivery::Delivered;
    return info.tcpi_state == TCP_CLOSE ? Delivery::Lost : Delivery::Sending;
}

void ConnectionShutdown(Handle connection) {
    Connection* c = Find(connection);
    if (!c || !c->open || c->finished) return;
    ::shutdown(c->fd, SHUT_WR);
    c->finished = true;
    c->lastActive = Clock::now();
}

bool ConnectionWait(Handle connection, double seconds) {
    constexpr double kSlice = 0.010;  // longest wait between two safe points
    backend::Backend& b = backend::Get();
    // The peer keeps real time: the wait ends on the real clock, however
    // often a busy machine holds the game between two of its slices.
    const double from = b.Now();
    const auto began = Clock::now();
    const auto until = began + Seconds(seconds > 0 ? seconds : 0);
    // The back end's clock is kept at least as far on as the real time that
    // passed: a virtual one is moved on, a real one already is and is never
    // waited on again.
    const auto keepClock = [&b, from, began] { b.WaitUntil(from + SecondsSince(began)); };
    for (;;) {
        runtime::SafePoint();
        Connection* c = Find(connection);
        if (!c) return false;
        const double left = std::min(std::chrono::duration<double>(until - Clock::now()).count(), kSlice);
        int outcome;  // 1 something happened, 0 the time ran out, -1 wait on
        if (c->opening) {
            Advance(*c);
            outcome = !c->opening ? 1 : left <= 0 ? 0 : -1;
            if (outcome < 0) WaitForStep(*c, left);
        } else {
            // Once the peer's end has been seen, only a failure or the end of
            // both sides is news: its end stays readable.
            pollfd p{c->fd, static_cast<short>(c->ended ? 0 : POLLIN | POLLRDHUP), 0};
            const int ready = ::poll(&p, 1, left > 0 ? static_cast<int>(std::ceil(left * 1000)) : 0);
            // Bytes, or the end (ConnectionReceive tells which); an error or the time up ends the wait.
            outcome = ready > 0 ? 1 : (ready < 0 && errno != EINTR) || left <= 0 ? 0 : -1;
        }
        keepClock();
        if (outcome >= 0) return outcome == 1;
    }
}

void ConnectionClose(Handle connection) {
    auto it = g_connections.find(connection);
    if (it == g_connections.end()) return;
    CloseSocket(it->second);
    g_connections.erase(it);
}

void ConnectionCloseAll() {
    for (auto& [handle, c] : g_connections) CloseSocket(c);
    g_connections.clear();
}

namespace net {

void SetTimeout(double seconds) { g_timeout = seconds; }
double Timeout() { return g_timeout; }

void SetLookup(LookupFunction lookup) { g_lookup = lookup != nullptr ? lookup : ::getaddrinfo; }

}  // namespace net
