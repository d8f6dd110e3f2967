#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <thread>

#include "engine/platform/OpenUrl.h"

namespace md {
namespace {

size_t Collect(char* data, size_t size, size_t count, void* out) {
    auto* body = static_cast<std::string*>(out);
    // Nobody needs a huge answer; stop reading past a megabyte.
    if (body->size() > (1u << 20)) return 0;
    body->append(data, size * count);
    return size * count;
}

void InitCurlOnce() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = url;
    if (!IsWebAddress(url)) {
        r->error_ = "not an http or https address";
        r->done_ = true;
        return r;
    }
    // A time-out of 0 would mean none at all to the network library, so it is refused like NaN.
    if (!(timeoutSeconds > 0 && timeoutSeconds <= kLongestTimeout)) {
        r->error_ = "the time-out must be more than 0 and at most " + std::to_string(static_cast<int>(kLongestTimeout)) +
                    " seconds";
        r->done_ = true;
        return r;
    }
    InitCurlOnce();
    // The worker keeps the request alive until it ends, so dropping it never waits for the network.
    std::thread([r, timeoutSeconds] { r->Run(timeoutSeconds); }).detach();
    return r;
}

void WebRequest::Run(double timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error_ = "the request could not be made";
        done_ = true;
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body_);
    CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) error_ = curl_easy_strerror(rc);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    curl_easy_cleanup(curl);
    done_ = true;
}

}  // namespace md
