#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the network tests: each path answers as set (status,
// body, a delay before answering, a streamed body of any length, a redirect). One thread accepts,
// one thread serves each connection, so a slow answer never holds up the others.

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

class LoopbackHttpServer {
public:
    struct Route {
        int status;
        std::string contentType;
        std::string body;
        int delayMs;              // wait this long before answering
        std::size_t streamBytes;  // non-zero: a body of this many filler bytes, sent in chunks
        std::string location;     // a Location header (for redirects)

        Route(int status = 200, std::string contentType = "application/json", std::string body = "", int delayMs = 0,
              std::size_t streamBytes = 0, std::string location = "")
            : status(status), contentType(std::move(contentType)), body(std::move(body)), delayMs(delayMs),
              streamBytes(streamBytes), location(std::move(location)) {}
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Set(const std::string& path, Route route);
    std::string Url(const std::string& path) const;
    int Requests(const std::string& path) const;

private:
    void AcceptLoop();
    void Serve(int fd);
    bool Stopped() const { return stopping_.load(); }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testkit
