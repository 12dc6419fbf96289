// A fake score server on a loopback port for the client's tests. It runs a
// script on its own thread: the script accepts connections and reads and
// writes the protocol's unframed messages. Every wait is bounded, so a client
// that misbehaves fails its test instead of hanging it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fake {

// One accepted connection.
class Peer {
public:
    Peer(int fd, std::vector<std::string>* log, std::mutex* logLock) : log_(log), logLock_(logLock), fd_(fd) {
        timeval t{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    }
    ~Peer() {
        if (fd_ >= 0) ::close(fd_);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool Valid() const { return fd_ >= 0; }

    // Reads exactly as many bytes as `text` has; true when they are that text.
    // Unframed, as the client sends: the length is what marks the end.
    bool Expect(const std::string& text) { return Read(text.size()) == text; }
    std::string Read(std::size_t count) {
        std::string got;
        char buf[512];
        while (got.size() < count) {
            const ssize_t n = ::recv(fd_, buf, std::min(sizeof buf, count - got.size()), 0);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        Log(got);
        return got;
    }
    // Waits at most `ms` for the client's next message and takes what came;
    // false once the client has hung up. Silence counts as listening: the
    // client also waits for replies it does not ask for.
    bool Listens(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) == 0) return true;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) Log(std::string(buf, static_cast<std::size_t>(n)));
        return n > 0;
    }
    // True when the client closed its end within 5 s; what it sent before is
    // skipped. A client that closes with our bytes unread resets instead.
    bool ClientClosed() {
        char buf[4096];
        ssize_t n;
        while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) {
        }
        return n == 0 || errno == ECONNRESET;
    }
    void Say(const std::string& text) { ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL); }
    // Closes with a reset instead of an orderly end.
    void Reset() {
        linger l{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        ::close(fd_);
        fd_ = -1;
    }

private:
    void Log(const std::string& text) {
        std::lock_guard lock(*logLock_);
        log_->push_back(text);
    }
    std::vector<std::string>* log_;
    std::mutex* logLock_;
    int fd_;
};

class Server {
public:
    using Script = std::function<void(Server&)>;

    Server() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
        ::close(listen_);
    }

    int Port() const { return port_; }
    void Run(Script script) {
        thread_ = std::thread([this, script = std::move(script)] { script(*this); });
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

    // The next connection; an invalid peer when none comes within `waitMs`
    // (one the client opened and closed again still comes).
    Peer Accept(int waitMs = 5000) {
        pollfd p{listen_, POLLIN, 0};
        return Peer(::poll(&p, 1, waitMs) > 0 ? ::accept(listen_, nullptr, nullptr) : -1, &received_, &lock_);
    }

    // Every read of every connection, in order.
    std::vector<std::string> Received() {
        std::lock_guard lock(lock_);
        return received_;
    }

private:
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::vector<std::string> received_;
};

}  // namespace fake
