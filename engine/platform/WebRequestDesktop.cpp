// SPDX-License-Identifier: MIT
// The desktop's web requests: the network library, on a thread for each request.
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <type_traits>

namespace md {
namespace {

size_t Collect(char* data, size_t size, size_t count, void* out) {
    auto* body = static_cast<std::string*>(out);
    // Nobody needs a huge answer; stop reading past a megabyte.
    if (body->size() > (1u << 20)) return 0;
    body->append(data, size * count);
    return size * count;
}

// The network library, opened by the first request that goes out. It brings the whole TLS stack
// with it, which only a mini-game's few requests need: linked to the program, every start would
// pay for loading and linking it.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    bool ready = false;
};

// The requests whose threads are in the network library, and how many times all were told to stop.
// Never destroyed: a thread that outlasts the closing wait may still touch it after the program's
// statics are gone.
struct RequestsOut {
    std::mutex lock;
    std::condition_variable ended;
    int count = 0;
    std::atomic<unsigned> stops{0};
};
RequestsOut& Out() {
    static RequestsOut* out = new RequestsOut;
    return *out;
}

// Asked by the network library while a request runs (`started` holds the stop count when it
// began): a stop since then ends it.
int KeepGoing(void* started, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Out().stops.load() != *static_cast<const unsigned*>(started) ? 1 : 0;
}

const CurlLibrary& Curl() {
    static const CurlLibrary curl = [] {
        CurlLibrary c;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);  // kept open for the whole run
        if (!library) return c;
        auto find = [library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        c.ready = find(c.globalInit, "curl_global_init") && find(c.easyInit, "curl_easy_init") &&
                  find(c.easySetopt, "curl_easy_setopt") && find(c.easyPerform, "curl_easy_perform") &&
                  find(c.easyStrerror, "curl_easy_strerror") && find(c.easyGetinfo, "curl_easy_getinfo") &&
                  find(c.easyCleanup, "curl_easy_cleanup") && c.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return c;
    }();
    return curl;
}

}  // namespace

void WebRequest::Start(std::shared_ptr<WebRequest> request, double timeoutSeconds) {
    unsigned stops = 0;
    {
        RequestsOut& out = Out();
        std::lock_guard hold(out.lock);
        ++out.count;
        stops = out.stops;
    }
    // The worker keeps the request alive until it ends, so dropping it never waits for the network.
    std::thread([r = std::move(request), timeoutSeconds, stops] {
        r->Run(timeoutSeconds, stops);
        RequestsOut& out = Out();
        std::lock_guard hold(out.lock);
        --out.count;
        out.ended.notify_all();
    }).detach();
}

void WebRequest::StopAll(double waitSeconds) {
    RequestsOut& out = Out();
    std::unique_lock hold(out.lock);
    ++out.stops;
    out.ended.wait_for(hold, std::chrono::duration<double>(waitSeconds), [&] { return out.count == 0; });
}

void WebRequest::Run(double timeoutSeconds, unsigned stopsAtStart) {
    const CurlLibrary& lib = Curl();
    CURL* curl = lib.ready ? lib.easyInit() : nullptr;
    if (!curl) {
        error_ = lib.ready ? "the request could not be made" : "the network library (libcurl.so.4) could not be loaded";
        done_ = true;
        return;
    }
    lib.easySetopt(curl, CURLOPT_URL, url_.c_str());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &body_);
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, KeepGoing);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &stopsAtStart);
    CURLcode rc = lib.easyPerform(curl);
    if (rc != CURLE_OK) error_ = lib.easyStrerror(rc);
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    lib.easyCleanup(curl);
    done_ = true;
}

}  // namespace md
