// SPDX-License-Identifier: MIT
#pragma once
// A plain web request that runs in the background: a frame never waits for it. Only http and
// https addresses are fetched; every request ends, by answer, error or time-out. The desktop
// sends it with the network library on a thread of its own, the browser with the page's fetch.
//
//   auto req = WebRequest::Get("https://example.org", 5.0);
//   co_await WaitUntil([&] { return req->isDone(); });
//   if (req->succeeded()) ...

#include <atomic>
#include <memory>
#include <string>

namespace md {

class WebRequest {
public:
    // A time-out outside (0, kLongestTimeout] seconds ends the request at once with an error.
    static std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds = 10.0);
    static constexpr double kLongestTimeout = 3600;
    // The game is closing: the requests still out end now, and this waits up to `waitSeconds` for
    // them to leave the network library, which must not be torn down under them.
    static void StopAll(double waitSeconds);

    bool isDone() const { return done_.load(); }
    // Only meaningful once done.
    bool succeeded() const { return isDone() && error_.empty() && status_ >= 200 && status_ < 300; }
    long status() const { return isDone() ? status_ : 0; }
    const std::string& error() const { return error_; }
    const std::string& body() const { return body_; }
    const std::string& url() const { return url_; }

private:
    WebRequest() = default;
    // The platform's part (WebRequestDesktop.cpp, WebRequestBrowser.cpp): sends the checked
    // request; the request stays alive until it ends.
    static void Start(std::shared_ptr<WebRequest> request, double timeoutSeconds);
    // The desktop's request itself, on its thread; `stopsAtStart` counts the StopAll calls before it.
    void Run(double timeoutSeconds, unsigned stopsAtStart);
    std::string url_, body_, error_;
    long status_ = 0;
    std::atomic<bool> done_{false};
};

}  // namespace md
