#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One HTTP request at a time, driven by poll() from the main loop; no thread of its own.
class HttpRequest {
public:
    enum class Result { SUCCESS, TRANSPORT_FAILED };
    struct Response {
        Result result = Result::TRANSPORT_FAILED;
        long response_code = 0;
        std::string body;
        // What went wrong in the transfer; empty on success.
        std::string error;
    };

    HttpRequest();
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts a POST; false, with the reason in `error`, when it cannot start: one is in flight, or the
    // address is not an http:// or https:// one.
    bool post(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
              std::string* error = nullptr);
    bool is_busy() const;
    // Advances the transfer without waiting; gives the response once, in the call in which it ends.
    std::optional<Response> poll();
    // Drops the transfer in flight, if any.
    void cancel();

    // A transfer that takes longer fails.
    long timeout_seconds = 20;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True for an address with the http:// or https:// scheme and a host.
bool is_http_url(const std::string& url);

}  // namespace eng
