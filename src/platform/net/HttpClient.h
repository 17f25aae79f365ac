#pragma once
// Plain HTTP(S) GET for the services that read from the network (remote configuration, picture
// downloads). Every request has a time-out and a size cap, follows at most a few redirects and
// never leaves http and https, whatever a server redirects to.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class HttpError {
    None,
    RefusedAddress,  // not an http(s) address
    Network,         // no connection, DNS, TLS, a broken transfer
    Timeout,
    TooLarge,  // the body passed the cap
    Status,    // the server answered, but not with 2xx
    Cancelled,
};

struct HttpOptions {
    long timeoutMs = 10000;
    long connectTimeoutMs = 5000;
    std::size_t maxBytes = 1 << 20;
    long maxRedirects = 3;
};

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;
    std::string body;
    std::string contentType;
    std::string message;  // what went wrong, for logs and task failures; never holds the address

    bool Ok() const { return error == HttpError::None; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Blocks until the answer, a failure or the time-out; call it off the main thread.
    // `cancelled` is polled during the transfer and ends it early when it returns true.
    virtual HttpResponse Get(const std::string& address, const HttpOptions& options,
                             const std::function<bool()>& cancelled = {}) = 0;

    static std::shared_ptr<HttpClient> Default();
};

// The libcurl client.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    HttpResponse Get(const std::string& address, const HttpOptions& options,
                     const std::function<bool()>& cancelled = {}) override;
};

}  // namespace platform
