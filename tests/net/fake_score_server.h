// A fake score server on a loopback port for the client's tests. It runs a
// script on its own thread: the script accepts connections and reads and
// writes the protocol's unframed messages. It is strict, as a real server may
// be: one receive is one message, whatever it holds, so two messages sent
// back to back can arrive as one; and it can answer in pieces with real gaps
// between them, or late. Every wait is bounded, so a client that misbehaves
// fails its test instead of hanging it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fake {

// How long the fake waits for the client's connection or its next message
// before it gives up: a loaded machine can hold the game for seconds (its
// start-up, a pass), and the client's own limits are what a test judges.
inline constexpr int kPatienceMs = 30000;

// Connections the system refused because a listening socket's queue was
// full, over all of them: from /proc/net/netstat; -1 where it cannot tell.
inline long RefusedForAFullQueue() {
    std::ifstream in("/proc/net/netstat");
    std::string names, values;
    while (std::getline(in, names) && std::getline(in, values)) {
        if (!names.starts_with("TcpExt:")) continue;
        std::istringstream n(names), v(values);
        for (std::string name, value; n >> name && v >> value;)
            if (name == "ListenOverflows") return std::stol(value);
    }
    return -1;
}

// How a server answers.
struct Manner {
    int pieces = 1;                         // packets each reply goes out in
    std::chrono::milliseconds gap{0};       // between two packets of a reply
    std::chrono::milliseconds delay{0};     // before each reply
    std::chrono::milliseconds readLate{0};  // between a message's arrival and its reading
    int pad = 0;                            // blanks after each reply, as a server of fixed-length strings sends
};

// One accepted connection.
class Peer {
public:
    Peer(int fd, Manner manner, std::vector<std::string>* log, std::mutex* logLock, std::atomic<long>* longestGapUs)
        : manner_(manner), log_(log), logLock_(logLock), longestGapUs_(longestGapUs), fd_(fd) {
        if (fd_ < 0) return;
        timeval t{kPatienceMs / 1000, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        int one = 1;  // each piece of a reply a packet of its own
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Peer() {
        if (fd_ >= 0) ::close(fd_);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool Valid() const { return fd_ >= 0; }
    void SetManner(Manner manner) { manner_ = manner; }

    // The client's next message: one receive of whatever has arrived once
    // something has (after `late`, or the manner's lateness if longer: a
    // server slow to read), within its patience; "" when nothing came or the
    // client hung up.
    std::string Receive(std::chrono::milliseconds late = std::chrono::milliseconds(0)) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, kPatienceMs) <= 0) return Log("");
        std::this_thread::sleep_for(std::max(late, manner_.readLate));
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        return Log(n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string());
    }
    // True when the next message is exactly `text`.
    bool Expect(const std::string& text, std::chrono::milliseconds late = std::chrono::milliseconds(0)) {
        return Receive(late) == text;
    }
    // Waits at most `ms` for the client's next message and takes what came;
    // false once the client has hung up. Silence counts as listening: the
    // client also waits for replies it does not ask for.
    bool Listens(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) == 0) return true;
        std::this_thread::sleep_for(manner_.readLate);
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) Log(std::string(buf, static_cast<std::size_t>(n)));
        return n > 0;
    }
    // True when the client ends the connection within `waitMs` without
    // sending anything more; what it sends instead is taken as its next
    // message. A client that has ended is answered as a server does, by the
    // end of ours: the peer can do no more.
    bool HangsUp(int waitMs = kPatienceMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) Log(std::string(buf, static_cast<std::size_t>(n)));
        const bool ended = n == 0 || (n < 0 && errno == ECONNRESET);
        if (ended) Close();
        return ended;
    }
    // True when the client ends the connection in order within `waitMs`,
    // sending nothing more; then ours ends too. A client that closes with our
    // bytes unread resets it instead, and a server's stack may then drop what
    // it has not read.
    bool EndsInOrder(int waitMs = kPatienceMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return false;
        char buf[4096];
        const bool ended = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT) == 0;
        if (ended) Close();
        return ended;
    }
    // True once the client has hung up; never waits.
    bool ClientGone() {
        pollfd p{fd_, POLLRDHUP, 0};
        return fd_ < 0 || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)));
    }
    // True when the client closed its end within the fake's patience; what it
    // sent before is skipped. A client that closes with our bytes unread resets instead.
    bool ClientClosed() {
        char buf[4096];
        ssize_t n;
        while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) {
        }
        return n == 0 || errno == ECONNRESET;
    }
    // A reply as the server's manner pads it.
    std::string Padded(const std::string& reply) const { return reply + std::string(manner_.pad, ' '); }
    // A reply in the server's manner.
    void Say(const std::string& reply) {
        const std::string text = Padded(reply);
        if (manner_.delay.count() > 0) {  // a late reply, unless the client has gone meanwhile
            pollfd p{fd_, POLLRDHUP, 0};
            ::poll(&p, 1, static_cast<int>(manner_.delay.count()));
        }
        const std::size_t pieces = std::clamp<std::size_t>(manner_.pieces, 1, std::max<std::size_t>(text.size(), 1));
        // A piece arrives somewhere between the start and the end of its
        // send: the gap the client may have seen between two is at most from
        // the start of the one's to the end of the next's.
        auto began = std::chrono::steady_clock::now();
        for (std::size_t i = 0, at = 0; i < pieces; ++i) {
            if (i > 0) std::this_thread::sleep_for(manner_.gap);
            const auto start = std::chrono::steady_clock::now();
            const std::size_t to = text.size() * (i + 1) / pieces;
            if (::send(fd_, text.data() + at, to - at, MSG_NOSIGNAL) < 0) {  // the client is gone
                writeFailed_ = true;
                return;  // a server stops at its first failed write
            }
            at = to;
            const auto end = std::chrono::steady_clock::now();
            if (i > 0) NoteGap(std::chrono::duration_cast<std::chrono::microseconds>(end - began).count());
            began = start;
        }
    }
    // Bytes as they are, in one packet at once; false once the client is gone.
    bool Send(const std::string& bytes) {
        const bool sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
        writeFailed_ = writeFailed_ || !sent;
        return sent;
    }
    // Whether a write was refused: the client reset the connection.
    bool WriteFailed() const { return writeFailed_; }
    // Ends the server's side: it says no more, and reads on.
    void EndItsSide() { ::shutdown(fd_, SHUT_WR); }
    // Ends its side as soon as the client's next message has come (or the
    // fake's patience is over), leaving it unread: its system holds back its
    // acknowledgement of the message, as it does for a server that answers,
    // so the end carries it.
    void EndItsSideAsTheNextMessageComes() {
        int off = 0;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_QUICKACK, &off, sizeof off);
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, kPatienceMs);
        EndItsSide();
    }
    // A reply in the server's manner with the end of its side behind it, in
    // its last packet: the client has the end as soon as the reply, before
    // anything it says next can reach the server.
    void SayAndEndItsSide(const std::string& reply) {
        int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_CORK, &on, sizeof on);
        Say(reply);
        EndItsSide();  // sends the held bytes, the end with them
    }
    // Closes in order; the peer can do no more.
    void Close() {
        ::close(fd_);
        fd_ = -1;
    }
    // Closes with a reset instead of an orderly end.
    void Reset() {
        linger l{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        Close();
    }

private:
    std::string Log(std::string text) {
        std::lock_guard lock(*logLock_);
        log_->push_back(text);
        return text;
    }
    // The gap a reply's pieces really had: on a busy machine the thread can
    // sleep far longer than it asked.
    void NoteGap(long us) {
        long seen = longestGapUs_->load();
        while (us > seen && !longestGapUs_->compare_exchange_weak(seen, us)) {
        }
    }
    Manner manner_;
    std::vector<std::string>* log_;
    std::mutex* logLock_;
    std::atomic<long>* longestGapUs_;
    int fd_;
    bool writeFailed_ = false;
};

class Server {
public:
    using Script = std::function<void(Server&)>;

    // A receive buffer of `receiveBuffer` bytes (0: the system's) makes a
    // server whose window fills while it does not read.
    explicit Server(Manner manner = {}, int receiveBuffer = 0) : manner_(manner) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0) ::setsockopt(listen_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 4);
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Server() {
        if (thread_.joinable()) thread_.join();
        if (filler_ >= 0) ::close(filler_);
        ::close(listen_);
    }

    int Port() const { return port_; }

    // Holds the next connection's opening back by the system's first retry
    // of a connect, a second: the queue of connections waiting to be
    // accepted is filled with one of our own, so that the client's first try
    // is dropped. Called before the client connects; the script then lets
    // the held opening in before it accepts.
    void HoldBackTheNextOpening() {
        refusedBefore_ = RefusedForAFullQueue();
        ::listen(listen_, 0);  // room for one waiting connection: ours
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port_));
        ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // Once the client's first try was dropped (within 5 s), our connection
    // leaves the queue: the client's retry comes in.
    void LetTheHeldOpeningIn() {
        for (int i = 0; i < 500 && RefusedForAFullQueue() == refusedBefore_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int ours = ::accept(listen_, nullptr, nullptr);
        if (ours >= 0) ::close(ours);
        ::listen(listen_, 4);
    }
    // The script runs ahead of the tests' own load where the system allows it
    // (as root, as on CI): a real server has a machine of its own, and a
    // thread held back between two pieces of a reply would pause inside it.
    void Run(Script script) {
        thread_ = std::thread([this, script = std::move(script)] {
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), -20);
            script(*this);
        });
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

    // The next connection, in the server's manner; an invalid peer when none
    // comes within `waitMs` (one the client opened and closed again still
    // comes).
    Peer Accept(int waitMs = kPatienceMs) {
        pollfd p{listen_, POLLIN, 0};
        return Peer(::poll(&p, 1, waitMs) > 0 ? ::accept(listen_, nullptr, nullptr) : -1, manner_, &received_,
                    &lock_, &longestGapUs_);
    }

    // The longest time between two pieces of one reply since the last
    // ForgetGaps, in seconds.
    double LongestGap() const { return static_cast<double>(longestGapUs_.load()) / 1e6; }
    void ForgetGaps() { longestGapUs_ = 0; }

    // Every receive of every connection, in order.
    std::vector<std::string> Received() {
        std::lock_guard lock(lock_);
        return received_;
    }

private:
    Manner manner_;
    int listen_ = -1;
    int port_ = 0;
    int filler_ = -1;            // our own connection, holding an opening back
    long refusedBefore_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::vector<std::string> received_;
    std::atomic<long> longestGapUs_{0};
};

}  // namespace fake
