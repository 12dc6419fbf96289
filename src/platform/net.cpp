// A TCP client over non-blocking sockets. Nothing a peer does may hang or
// crash the game: the look-up and the connect are bounded in time, a send never
// raises SIGPIPE, and one receive takes at most kMaxReceive bytes.
#include "backend.h"
#include "net_internal.h"
#include "platform.h"
#include "runtime.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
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

struct Connection {
    int fd = -1;
    bool open = true;  // false once the peer closed or a send or receive failed
};

std::map<Handle, Connection> g_connections;
Handle g_nextHandle = 1;
double g_timeout = 4.0;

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
        helper = std::thread([lookup, address] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* result = nullptr;
            if (getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &result) != 0) result = nullptr;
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

// The one look-up started ahead, kept for the next connection to its address.
struct LookupAhead {
    Address address;
    std::shared_ptr<Lookup> lookup;
};
std::optional<LookupAhead> g_ahead;

std::shared_ptr<Lookup> Resolve(const Address& address, double seconds) {
    std::shared_ptr<Lookup> lookup;
    if (g_ahead && g_ahead->address.host == address.host && g_ahead->address.port == address.port)
        lookup = std::move(g_ahead->lookup);
    g_ahead.reset();
    if (!lookup) lookup = StartLookup(address);
    if (!lookup) return nullptr;
    std::unique_lock lock(lookup->m);
    if (!lookup->cv.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return lookup->done; }))
        return nullptr;
    return lookup->result ? lookup : nullptr;
}

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// One non-blocking connect, waited for until the deadline. -1 on failure.
int ConnectOne(const addrinfo& ai, Clock::time_point deadline) {
    int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
    if (fd < 0) return -1;
    if (::connect(fd, ai.ai_addr, ai.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            ::close(fd);
            return -1;
        }
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do ready = ::poll(&p, 1, MillisecondsLeft(deadline));
        while (ready < 0 && errno == EINTR);
        int error = 0;
        socklen_t len = sizeof error;
        if (ready <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            ::close(fd);
            return -1;
        }
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

Connection* Find(Handle handle) {
    auto it = g_connections.find(handle);
    return it == g_connections.end() ? nullptr : &it->second;
}

void MarkClosed(Connection& c) { c.open = false; }

}  // namespace

Handle ConnectionOpen(std::string_view address) {
    auto parsed = ParseAddress(address);
    if (!parsed) return 0;
    auto lookup = Resolve(*parsed, g_timeout);
    if (!lookup) return 0;

    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(g_timeout));
    int fd = -1;
    for (addrinfo* ai = lookup->result; ai && fd < 0 && Clock::now() < deadline; ai = ai->ai_next)
        fd = ConnectOne(*ai, deadline);
    if (fd < 0) return 0;

    Handle handle = g_nextHandle++;
    g_connections[handle] = Connection{fd, true};
    return handle;
}

void ConnectionLookUpAhead(std::string_view address) {
    auto parsed = ParseAddress(address);
    if (!parsed) return;
    auto lookup = StartLookup(*parsed);
    if (lookup) g_ahead = LookupAhead{std::move(*parsed), std::move(lookup)};
}

void ConnectionSend(Handle connection, std::string_view bytes) {
    Connection* c = Find(connection);
    if (!c || !c->open) return;
    // A peer that stops reading fills our buffer; wait a little, then give up.
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(g_timeout));
    while (!bytes.empty()) {
        ssize_t n = ::send(c->fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{c->fd, POLLOUT, 0};
            if (::poll(&p, 1, MillisecondsLeft(deadline)) > 0 && !(p.revents & (POLLERR | POLLHUP))) continue;
        }
        MarkClosed(*c);
        return;
    }
}

std::string ConnectionReceive(Handle connection) {
    Connection* c = Find(connection);
    if (!c) return {};
    std::string out;
    char chunk[8192];
    while (out.size() < net::kMaxReceive) {
        std::size_t want = std::min(sizeof chunk, net::kMaxReceive - out.size());
        ssize_t n = ::recv(c->fd, chunk, want, MSG_DONTWAIT);
        if (n > 0) {
            out.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        MarkClosed(*c);  // 0: the peer closed; < 0: the connection failed
        break;
    }
    return out;
}

bool ConnectionConnected(Handle connection) {
    Connection* c = Find(connection);
    if (!c || !c->open) return false;
    pollfd p{c->fd, POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) MarkClosed(*c);
    return c->open;
}

bool ConnectionWait(Handle connection, double seconds) {
    constexpr double kSlice = 0.010;  // longest wait between two safe points
    backend::Backend& b = backend::Get();
    const double until = b.Now() + (seconds > 0 ? seconds : 0);
    for (;;) {
        runtime::SafePoint();
        const Connection* c = Find(connection);
        if (!c) return false;
        const double now = b.Now();
        const double left = std::min(until - now, kSlice);
        pollfd p{c->fd, POLLIN | POLLRDHUP, 0};
        const auto started = Clock::now();
        const int ready = ::poll(&p, 1, left > 0 ? static_cast<int>(std::ceil(left * 1000)) : 0);
        if (ready > 0) return true;  // bytes, or the end: ConnectionReceive tells which
        if (ready < 0 && errno != EINTR) return false;
        if (left <= 0) return false;
        // The back end's clock may be virtual: it moves on by the time really waited.
        b.WaitUntil(now + std::chrono::duration<double>(Clock::now() - started).count());
    }
}

void ConnectionClose(Handle connection) {
    auto it = g_connections.find(connection);
    if (it == g_connections.end()) return;
    ::close(it->second.fd);
    g_connections.erase(it);
}

void ConnectionCloseAll() {
    for (auto& [handle, c] : g_connections) ::close(c.fd);
    g_connections.clear();
    g_ahead.reset();
}

namespace net {

void SetTimeout(double seconds) { g_timeout = seconds; }
double Timeout() { return g_timeout; }

}  // namespace net
