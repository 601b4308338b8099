#include "engine/net/HttpTransfer.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace eng {
namespace {

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct TransferState {
    const HttpBodySink* sink = nullptr;
    const std::atomic<bool>* cancel = nullptr;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    if (state->sink != nullptr && *state->sink && !(*state->sink)(std::string_view(data, bytes))) {
        return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
    }
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* state = static_cast<TransferState*>(user);
    return state->cancel != nullptr && state->cancel->load() ? 1 : 0;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransferResult perform(const std::string& url, const std::string* formBody, const HttpTransferOptions& options,
                           const HttpBodySink& sink) {
    initialiseCurlOnce();
    HttpTransferResult result;
    const std::unique_ptr<CURL, CurlEasyDeleter> handle(curl_easy_init());
    if (!handle) {
        result.curlCode = CURLE_FAILED_INIT;
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    TransferState state{&sink, options.cancel};
    CURL* curl = handle.get();

    CURLcode code = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) {
            code = curl_easy_setopt(curl, option, value);
        }
    };
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_TIMEOUT, options.totalTimeoutSeconds);
    set(CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    set(CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_WRITEFUNCTION, &writeBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&state));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &progress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&state));
    if (formBody != nullptr) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_POSTFIELDSIZE, static_cast<long>(formBody->size()));
        set(CURLOPT_POSTFIELDS, formBody->c_str());
    }
    if (code == CURLE_OK) {
        code = curl_easy_perform(curl);
    }
    long status = 0;
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        result.status = status;
    }
    result.completed = code == CURLE_OK;
    result.curlCode = static_cast<int>(code);
    result.errorText = errorBuffer;
    if (code == CURLE_OK && (result.status < 200 || result.status > 299)) {
        result.curlCode = CURLE_HTTP_RETURNED_ERROR;
    }
    return result;
}

}  // namespace

HttpTransferResult httpGet(const std::string& url, const HttpTransferOptions& options, const HttpBodySink& sink) {
    return perform(url, nullptr, options, sink);
}

HttpTransferResult httpPostForm(const std::string& url, const std::string& formBody, const HttpTransferOptions& options,
                                const HttpBodySink& sink) {
    return perform(url, &formBody, options, sink);
}

std::string urlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string urlForLog(std::string_view url) {
    const size_t end = url.find_first_of("?#");
    return std::string(url.substr(0, end));
}

}  // namespace eng
