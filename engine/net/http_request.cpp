/*
 * Sends one POST at a time through a libcurl multi handle, so the caller's loop can drive it
 * without blocking. post() checks the address, copies the body and queues an easy handle; each
 * poll() then moves the transfer on and, once curl reports it done, hands the reply over and frees
 * the handle. A non-null easy handle is what marks the object as busy, so cancel() and a finished
 * poll() both make it ready for the next post().
 */
#include "engine/net/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace eng {

namespace {

void global_init() {
    // curl's global set-up should run once, before any other curl call, however many requests are
    // created.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl takes any returned count other than the one it passed in as a write error and aborts the
// transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Replies are short; a longer one is cut off rather than held.
constexpr size_t MaxReplyBytes = size_t(1) << 16;

// Reports the whole chunk as taken even when part is dropped, so an overlong reply still ends as a
// success. With 65000 bytes held and 1000 arriving, 536 are kept and the body stays at 65536.
size_t collect_capped(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (body->size() < MaxReplyBytes) collect(data, 1, std::min(bytes, MaxReplyBytes - body->size()), user);
    return bytes;
}

}  // namespace

bool is_http_url(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t host = 0;
    if (lower.rfind("http://", 0) == 0)
        host = 7;
    else if (lower.rfind("https://", 0) == 0)
        host = 8;
    else
        return false;
    return url.size() > host && url[host] != '/';
}

struct HttpRequest::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string reply;
    char error[CURL_ERROR_SIZE] = {};

    // Can be called at any time, also twice. The easy handle leaves the multi handle before it is
    // cleaned up, and the header list goes last because curl keeps only a pointer to it.
    void finish() {
        if (easy) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headers) curl_slist_free_all(headers);
        headers = nullptr;
    }
};

HttpRequest::HttpRequest() : impl_(std::make_unique<Impl>()) {
    global_init();
    impl_->multi = curl_multi_init();
}

HttpRequest::~HttpRequest() {
    cancel();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

bool HttpRequest::is_busy() const { return impl_->easy != nullptr; }

void HttpRequest::cancel() { impl_->finish(); }

bool HttpRequest::post(const std::string& url, const std::string& body,
                       const std::vector<std::string>& headers, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (is_busy()) return fail("a request is already in flight");
    if (!impl_->multi) return fail("the HTTP client did not start");
    if (!is_http_url(url)) return fail("the address is not an http:// or https:// address");
    CURL* easy = curl_easy_init();
    if (!easy) return fail("the HTTP client did not start");
    // curl does not copy POSTFIELDS, so the body has to live here until the transfer ends.
    impl_->body = body;
    impl_->reply.clear();
    impl_->error[0] = '\0';
    for (const std::string& h : headers) impl_->headers = curl_slist_append(impl_->headers, h.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Only web addresses, and no redirect to anything else.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, impl_->body.c_str());
    // With the size given, a body holding zero bytes is sent whole instead of ending at the first
    // one.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(impl_->body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, impl_->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect_capped);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &impl_->reply);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, impl_->error);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeout_seconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The handle is not in impl_->easy yet, so it is cleaned up here and finish() only frees the
    // headers.
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        impl_->finish();
        return fail("the request could not be queued");
    }
    impl_->easy = easy;
    return true;
}

std::optional<HttpRequest::Response> HttpRequest::poll() {
    if (!is_busy()) return std::nullopt;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != impl_->easy) continue;
        Response response;
        // Success means only that the exchange completed: a 404 arrives as SUCCESS with
        // response_code 404.
        if (msg->data.result == CURLE_OK) {
            response.result = Result::SUCCESS;
            curl_easy_getinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &response.response_code);
        } else {
            // curl may leave the buffer empty, in which case its general text for the code is
            // used.
            response.error = impl_->error[0] ? impl_->error : curl_easy_strerror(msg->data.result);
        }
        response.body = std::move(impl_->reply);
        impl_->finish();
        return response;
    }
    return std::nullopt;
}

}  // namespace eng
