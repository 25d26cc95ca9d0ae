/*
 * Makes one blocking HTTP POST per call on a fresh libcurl handle and turns a failed transfer into
 * libcurl's error text. Only the transfer is judged, so an answer with status 500 still counts as
 * sent.
 */
#include "Platform/JsonPost.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace kelvane {
namespace {

constexpr long connectTimeoutSeconds = 3;
// Covers the whole transfer, connecting included: after 3 seconds spent connecting, 2 are left.
constexpr long requestTimeoutSeconds = 5;

// Threads posting for the first time together wait here until the one global set-up is done.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Claims every byte as handled; a smaller count would make libcurl abort the transfer with a write
// error.
std::size_t discardResponse(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

} // namespace

std::optional<std::string> postJson(const std::string& url, const std::string& header,
                                    const std::string& body) {
    initialiseCurlOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   curl_easy_cleanup);
    if (!curl)
        return "The HTTP client could not be created.";
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/json"),
                          header.c_str()),
        curl_slist_free_all);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps this pointer without copying, so `body` must outlive the transfer.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, requestTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, discardResponse);
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK)
        return std::string(curl_easy_strerror(result));
    return std::nullopt;
}

} // namespace kelvane
