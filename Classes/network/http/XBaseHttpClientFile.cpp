#include "network/http/XBaseHttpClientFile.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/net/HttpTransfer.h"
#include "network/http/AppFiles.h"
#include "network/http/XBaseAssetManager.h"

namespace {

constexpr const char* kDeliveryTimer = "httpRequestCallback";

// The outcome of a GET, POST or download in the answer's terms.
void reportTransfer(const eng::HttpTransferResult& result, HttpTaskKind kind, HttpResponsePacket& response) {
    if (result.succeeded()) {
        response.code = static_cast<int>(result.status);
        return;
    }
    response.succeed = false;
    response.body = result.errorText;
    if (result.completed) {
        response.code = static_cast<int>(result.status);
    } else {
        response.code = kind == HttpTaskKind::Post ? XBaseHttpClientFile::kPostTransportFailure : result.curlCode;
    }
}

void failWithoutTransfer(HttpResponsePacket& response, const char* why) {
    response.succeed = false;
    response.code = eng::kCurlWriteError;
    response.body = why;
}

}  // namespace

XBaseHttpClientFile* XBaseHttpClientFile::sharedHttpClientFile() {
    static const eng::RefPtr<XBaseHttpClientFile> client =
        eng::makeRef<XBaseHttpClientFile>(eng::Director::instance().scheduler());
    return client.get();
}

XBaseHttpClientFile::XBaseHttpClientFile(eng::Scheduler& scheduler) : scheduler_(scheduler) {
    worker_ = std::thread([this] { requestThread(); });
}

XBaseHttpClientFile::~XBaseHttpClientFile() {
    scheduler_.unschedule(this, kDeliveryTimer);
    {
        const std::lock_guard lock(sendLock_);
        quit_ = true;  // also ends a transfer in progress
    }
    sendReady_.notify_one();
    worker_.join();
}

void XBaseHttpClientFile::addTask(HttpTaskKind kind, std::string_view url, std::string_view body, std::string_view path,
                                  std::string_view tag, eng::RefPtr<eng::Ref> target, HttpHandler handler,
                                  HttpSettle settle) {
    const bool wasEmpty = queue_.empty();
    auto task = std::make_shared<HttpRequestPacket>();
    task->kind = kind;
    task->url = url;
    task->body = body;
    task->path = path;
    task->tag = tag;
    task->target = std::move(target);
    task->handler = std::move(handler);
    task->settle = std::move(settle);
    queue_.push_back(std::move(task));
    if (wasEmpty) {
        requestNetwork();
    }
}

void XBaseHttpClientFile::setHeld(bool held) {
    held_ = held;
    if (!held_ && std::exchange(deferred_, false)) {
        requestNetwork();
    }
}

void XBaseHttpClientFile::requestNetwork() {
    if (queue_.empty()) {
        return;
    }
    if (held_) {
        deferred_ = true;
        return;
    }
    // The delivery timer runs while answers are on the wire. A reset of the director drops every timer, this one
    // too, and may come with an answer still on its way: so the timer is set again whenever it is missing, or every
    // later answer would wait behind one that nobody delivers.
    if (!scheduler_.isScheduled(this, kDeliveryTimer)) {
        scheduler_.schedule(this, kDeliveryTimer, [this](float) { httpRequestCallback(); });
    }
    ++pending_;
    const int total = answerLimit > 0 ? std::min(totalTimeout, answerLimit) : totalTimeout;
    Send send{queue_.front(), connectTimeout, total, appFilePath()};
    {
        const std::lock_guard lock(sendLock_);
        sends_.push_back(std::move(send));
    }
    sendReady_.notify_one();
}

size_t XBaseHttpClientFile::responseAfterRequest(bool done) {
    if (queue_.empty()) {
        return 0;
    }
    if (done) {
        queue_.front()->dropped = true;
        queue_.pop_front();
        resendCount_ = 0;
    } else {
        ++resendCount_;
    }
    requestNetwork();
    return queue_.size();
}

void XBaseHttpClientFile::releaseAllRequestQueue() {
    for (const auto& task : queue_) {
        task->dropped = true;
    }
    queue_.clear();
}

int XBaseHttpClientFile::answersIn() const {
    const std::lock_guard lock(responseLock_);
    return static_cast<int>(responses_.size());
}

void XBaseHttpClientFile::httpRequestCallback() {
    std::unique_ptr<HttpResponsePacket> response;
    {
        const std::lock_guard lock(responseLock_);
        if (responses_.empty()) {
            return;
        }
        response = std::move(responses_.front());
        responses_.pop_front();
    }
    if (--pending_ == 0) {
        scheduler_.unschedule(this, kDeliveryTimer);
    }
    const HttpRequestPacket& task = response->request();
    if (task.dropped) {
        return;  // its task left the queue while it was on the wire
    }
    if (task.handler) {
        // The handler may leave the client's last reference to its target behind; keep both alive.
        const eng::RefPtr<XBaseHttpClientFile> self(this);
        const eng::RefPtr<eng::Ref> target = task.target;
        task.handler(this, response.get());
        return;
    }
    // Nobody will release an answer that nobody handles, so it is done here and the queue goes on.
    if (!queue_.empty() && queue_.front() == response->task) {
        responseAfterRequest(true);
    }
}

void XBaseHttpClientFile::requestThread() {
    while (true) {
        Send send;
        {
            std::unique_lock lock(sendLock_);
            sendReady_.wait(lock, [this] { return quit_ || !sends_.empty(); });
            if (quit_) {
                return;
            }
            send = std::move(sends_.front());
            sends_.pop_front();
        }
        auto response = std::make_unique<HttpResponsePacket>();
        if (!send.task->dropped) {
            perform(send, *response);
        }
        // The worker keeps no share of the task: its target must be released on the main thread.
        response->task = std::move(send.task);
        const std::lock_guard lock(responseLock_);
        responses_.push_back(std::move(response));
    }
}

void XBaseHttpClientFile::perform(const Send& send, HttpResponsePacket& response) const {
    const HttpRequestPacket& task = *send.task;
    eng::HttpTransferOptions options;
    options.connectTimeoutSeconds = send.connectTimeout;
    options.totalTimeoutSeconds = send.totalTimeout;
    options.cancel = &quit_;
    const auto appendToBody = [&response](std::string_view piece) {
        response.body.append(piece);
        return true;
    };

    switch (task.kind) {
        case HttpTaskKind::Get:
            reportTransfer(eng::httpGet(task.url, options, appendToBody), task.kind, response);
            break;
        case HttpTaskKind::Post: {
            const std::string form = "packet=" + eng::urlEscape(task.body);
            reportTransfer(eng::httpPostForm(task.url, form, options, appendToBody), task.kind, response);
            break;
        }
        case HttpTaskKind::Download: {
            if (!isSafeRelativePath(task.path)) {
                eng::logWarning("HTTP: refused download path for {}", task.tag);
                failWithoutTransfer(response, "refused download path");
                break;
            }
            // Written beside the file and renamed over it only when complete: a failed or cut download leaves the
            // old file as it was.
            eng::AtomicFile file(send.filesDirectory + task.path, {.createFolders = false});
            if (!file.isOpen()) {
                failWithoutTransfer(response, "cannot write the file");
                break;
            }
            const eng::HttpTransferResult result =
                eng::httpGet(task.url, options, [&file](std::string_view piece) { return file.write(piece); });
            reportTransfer(result, task.kind, response);
            if (response.succeed && !file.commit()) {
                failWithoutTransfer(response, "cannot write the file");
            }
            break;
        }
        case HttpTaskKind::AssetPack: {
            XBaseAssetManager& manager = XBaseAssetManager::getAssetsManager();
            manager.setTransferOptions(options);
            response.code = manager.install(task.url, task.path, send.filesDirectory);
            response.succeed = response.code == eng::AssetsManager::kSucceeded;
            break;
        }
    }
    if (!response.succeed) {
        eng::logWarning("HTTP: {} {} failed with {}", task.tag, eng::urlForLog(task.url), response.code);
    }
}

std::vector<std::string> XBaseHttpClientFile::queuedTags() const {
    std::vector<std::string> tags;
    for (const std::shared_ptr<HttpRequestPacket>& task : queue_) {
        tags.push_back(task->tag);
    }
    return tags;
}
