/*
 * Fetches one web address with libcurl, blocking the calling thread until the answer is complete
 * or the transfer ends early. Get checks the address, sets up a handle and runs it; meanwhile two
 * callbacks collect the body and watch for cancelling, sharing a Transfer on Get's stack.
 * Afterwards the curl code, the callbacks' flags and the HTTP status are turned into a single
 * error kind.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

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

// Called once for each piece of the body as it arrives. With maxBytes 100 and 90 bytes held, a
// piece of 10 is kept, but one of 11 ends the transfer.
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
    // Both the pointer and the function behind it may be empty, meaning the caller cannot cancel.
    // A non-zero return makes libcurl abort.
    if (t->cancelled && *t->cancelled && (*t->cancelled)()) {
        t->wasCancelled = true;
        return 1;
    }
    return 0;
}

// libcurl's global set-up is not thread-safe and costs the start nothing if it waits: done once,
// by the first request.
bool CurlReady() {
    // The result is kept, so a failed set-up is not tried again and later requests fail too.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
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
    CURL* curl = CurlReady() ? curl_easy_init() : nullptr;
    if (!curl) {
        r.error = HttpError::Network;
        r.message = "Cannot start a transfer";
        return r;
    }
    Transfer t;
    t.maxBytes = options.maxBytes;
    // Pointing at the caller's function is enough, since the transfer ends before Get returns.
    t.cancelled = &cancelled;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    // Stops early when the server declares too large a size; OnBody covers answers that declare
    // none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "lexiweave/0.1");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Progress is off by default, and without this OnProgress would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    char* type = nullptr;
    // The text belongs to the handle, so it is copied before the clean-up frees it.
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
    curl_easy_cleanup(curl);

    // The callbacks' flags come before the general failure branch: curl reports their stops as
    // write or abort errors, which would otherwise end up as Network.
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
        r.message = curl_easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = HttpError::Status;
        r.message = "HTTP status " + std::to_string(r.status);
    }
    // An error status such as 404 therefore leaves its page out of the response.
    if (r.Ok()) r.body = std::move(t.body);
    return r;
}

std::shared_ptr<HttpClient> HttpClient::Default() {
    // Made on the first call and shared by all callers; the language guards this against several
    // threads arriving at once.
    static std::shared_ptr<HttpClient> client = std::make_shared<CurlHttpClient>();
    return client;
}

}  // namespace platform
