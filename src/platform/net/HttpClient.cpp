#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <type_traits>

#include "engine/io/LateLibrary.h"
#include "platform/common/WebAddress.h"

namespace platform {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::function<bool()>* cancelled = nullptr;
    bool wasCancelled = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        // Returning less than given ends the transfer: the cap holds whatever the server claims.
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->cancelled && *t->cancelled && (*t->cancelled)()) {
        t->wasCancelled = true;
        return 1;
    }
    return 0;
}

// libcurl, opened with the first request rather than with the program (it brings thirty
// libraries of its own), and set up once: its global set-up is not thread-safe.
struct Curl {
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    bool ok = false;

    Curl() {
        static engine::LateLibrary library({"libcurl.so.4", "libcurl-gnutls.so.4"});
        auto find = [](const char* name, auto& fn) {
            fn = library.Find<std::remove_pointer_t<std::remove_reference_t<decltype(fn)>>>(name);
        };
        find("curl_easy_init", easy_init);
        find("curl_easy_setopt", easy_setopt);
        find("curl_easy_perform", easy_perform);
        find("curl_easy_getinfo", easy_getinfo);
        find("curl_easy_cleanup", easy_cleanup);
        find("curl_easy_strerror", easy_strerror);
        auto* global_init = library.Find<decltype(::curl_global_init)>("curl_global_init");
        ok = easy_init && easy_setopt && easy_perform && easy_getinfo && easy_cleanup && easy_strerror && global_init &&
             global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
};

const Curl& Lib() {
    static const Curl curl;
    return curl;
}

}  // namespace

CurlHttpClient::CurlHttpClient() = default;

HttpResponse CurlHttpClient::Get(const std::string& address, const HttpOptions& options,
                                 const std::function<bool()>& cancelled) {
    HttpResponse r;
    if (!WebAddress::IsAllowed(address)) {
        r.error = HttpError::RefusedAddress;
        r.message = "Only http and https addresses are fetched";
        return r;
    }
    const Curl& lib = Lib();
    CURL* curl = lib.ok ? lib.easy_init() : nullptr;
    if (!curl) {
        r.error = HttpError::Network;
        r.message = "Cannot start a transfer";
        return r;
    }
    Transfer t;
    t.maxBytes = options.maxBytes;
    t.cancelled = &cancelled;
    lib.easy_setopt(curl, CURLOPT_URL, address.c_str());
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    lib.easy_setopt(curl, CURLOPT_USERAGENT, "lexiweave/0.1");
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = lib.easy_perform(curl);
    lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    char* type = nullptr;
    if (lib.easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
    lib.easy_cleanup(curl);

    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = HttpError::TooLarge;
        r.message = "The answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (t.wasCancelled) {
        r.error = HttpError::Cancelled;
        r.message = "The transfer was cancelled";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = HttpError::Timeout;
        r.message = "No answer within " + std::to_string(options.timeoutMs) + " ms";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        r.error = HttpError::RefusedAddress;
        r.message = "Redirected away from http and https";
    } else if (code != CURLE_OK) {
        r.error = HttpError::Network;
        // curl's own text can quote the address (and so a key in its query): keep the generic one.
        r.message = lib.easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = HttpError::Status;
        r.message = "HTTP status " + std::to_string(r.status);
    }
    if (r.Ok()) r.body = std::move(t.body);
    return r;
}

std::shared_ptr<HttpClient> HttpClient::Default() {
    static std::shared_ptr<HttpClient> client = std::make_shared<CurlHttpClient>();
    return client;
}

}  // namespace platform
