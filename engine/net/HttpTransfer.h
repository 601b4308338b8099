// One HTTP transfer over libcurl, run to its end on the calling thread. Only http and https are spoken, TLS
// peers are verified, redirects are not followed, and names resolve to IPv4, so that every caller gets
// the same safe transport.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct HttpTransferOptions {
    long connectTimeoutSeconds = 15;
    long totalTimeoutSeconds = 15;
    // Set from another thread to end the transfer early; it then fails as aborted.
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpTransferResult {
    bool completed = false;  // the exchange ran to its end, whatever the status
    int curlCode = 0;        // libcurl's result; 22 for a completed exchange whose status is not 2xx
    long status = 0;         // the HTTP status, 0 when none was received
    std::string errorText;   // libcurl's error detail; empty when it gave none

    // The exchange ran to its end with a status from 200 to 299.
    bool succeeded() const { return completed && status >= 200 && status <= 299; }
};

// Receives the body in pieces; returning false stops the transfer with a write error.
using HttpBodySink = std::function<bool(std::string_view piece)>;

// A GET of url.
HttpTransferResult httpGet(const std::string& url, const HttpTransferOptions& options, const HttpBodySink& sink);

// A POST of an already encoded form body (application/x-www-form-urlencoded), accepting every encoding.
HttpTransferResult httpPostForm(const std::string& url, const std::string& formBody, const HttpTransferOptions& options,
                                const HttpBodySink& sink);

// Percent-escapes every byte but letters, digits and "-", ".", "_", "~", for a form or query value.
std::string urlEscape(std::string_view text);

// The URL without its query and fragment, for logs: queries can carry tickets.
std::string urlForLog(std::string_view url);

// libcurl's number for a body that could not be written (a full disk, a file that failed).
inline constexpr int kCurlWriteError = 23;

}  // namespace eng
