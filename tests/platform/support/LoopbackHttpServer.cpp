/*
 * Serves canned HTTP answers over loopback so network tests can run without an outside host. An
 * accepting thread hands each connection to its own thread, which reads one request, counts it,
 * looks up the route for its path, sends the answer and closes. One mutex guards the routes,
 * counts and connection list shared by these threads and the test. Waits are cut into short steps
 * that check a stop flag, so destruction need not sit out a long delay.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testkit {

namespace {
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// send may take only part of the data, so this loops over the remainder. MSG_NOSIGNAL turns a
// closed peer into a false result instead of a SIGPIPE that could end the test process.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads back which one, for use in Url.
    addr.sin_port = 0;
    // The descriptor is closed by hand on failure, because the destructor does not run when a
    // constructor throws.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("bind/listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The acceptor is joined first, so no connection can be added after the list is taken.
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined outside it, since Serve needs the same mutex to
        // finish.
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    ::close(listenFd_);
}

void LoopbackHttpServer::Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Counts go by path without the query and include requests answered with 404; a path not yet
// requested gives 0.
int LoopbackHttpServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!Stopped()) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout bounds how long a stop goes unnoticed while no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string request;
    char buf[2048];
    // Searches everything received so far, so a blank line split across two reads is still found.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (Stopped()) return;
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<std::size_t>(n));
    }
    // "GET /path?query HTTP/1.1"
    const std::size_t a = request.find(' ');
    const std::size_t b = request.find(' ', a + 1);
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, giving "/a?x=1", which the next line
    // cuts to "/a".
    std::string path = a == std::string::npos || b == std::string::npos ? "/" : request.substr(a + 1, b - a - 1);
    if (auto q = path.find('?'); q != std::string::npos) path.resize(q);

    Route route;
    bool found;
    {
        std::lock_guard lock(mutex_);
        ++requests_[path];
        auto it = routes_.find(path);
        found = it != routes_.end();
        // Copied so that the delay and the sending run without the lock, and a later Set does not
        // alter this answer.
        if (found) route = it->second;
    }
    if (!found) {
        route.status = 404;
        route.contentType = "text/plain";
        route.body = "not found";
    }
    // Rounds up to whole 10 ms steps: a delay of 25 takes three.
    for (int waited = 0; waited < route.delayMs; waited += 10) {
        if (Stopped()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::size_t length = route.streamBytes ? route.streamBytes : route.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n" +
                       "Content-Type: " + route.contentType + "\r\n" + "Content-Length: " + std::to_string(length) +
                       "\r\n" + "Connection: close\r\n";
    if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
    head += "\r\n";
    if (!SendAll(fd, head.data(), head.size())) return;
    if (!route.streamBytes) {
        SendAll(fd, route.body.data(), route.body.size());
        return;
    }
    const std::string chunk(64 * 1024, 'x');
    // A length of 100000 goes out as 65536 and then 34464 bytes; a stop can end it short of the
    // announced Content-Length.
    for (std::size_t sent = 0; sent < route.streamBytes && !Stopped();) {
        const std::size_t n = std::min(chunk.size(), route.streamBytes - sent);
        if (!SendAll(fd, chunk.data(), n)) return;  // the client gave up, as it should
        sent += n;
    }
}

}  // namespace testkit
