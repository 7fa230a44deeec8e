#pragma once
// HTTP requests on one worker thread (libcurl), each completion delivered on
// the main thread through the scheduler's queue. Only http and https are
// spoken, redirects are not followed, and TLS peers are always verified.

#include "engine/HttpResponse.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// The process-wide instance (an engine singleton).
    static HttpClient& instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends `body` to `url` with POST; `callback` later runs on the main thread
    /// (also when the request failed or the address was refused).
    void post(const std::string& url, const std::string& body, Callback callback,
              const std::string& contentType = "application/x-www-form-urlencoded");
    /// Longest time one request may take, in seconds (default 15).
    void setTimeoutSeconds(long seconds) { timeoutSeconds_ = seconds; }

private:
    struct Request {
        std::string url;
        std::string body;
        std::string contentType;
        Callback callback;
    };
    HttpClient();
    void workerLoop();
    HttpResponse perform(const Request& request) const;
    void complete(Callback callback, HttpResponse response) const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::atomic<bool> stopping_{false};
    std::atomic<long> timeoutSeconds_{15};
    std::thread worker_;
};

} // namespace engine
