// The process-wide HTTP client. Tasks wait in one queue and go out one at a time: only the head is ever on
// the wire, and it stays the head after its answer was handed over until the handler releases it
// (responseAfterRequest(true)) or sends it again (false). One worker thread does the transfers; answers
// come back on the main thread, at most one per frame, from a timer that runs while answers are awaited.
//
//     XBaseHttpClientFile::sharedHttpClientFile()->addPostTask(ex_strAPIServerURL, network.getRequestX(),
//                                                            "REQUEST_X", this, &MyLayer::onHttpRequestCompleted);
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Ref.h"
#include "network/http/HttpPacket.h"

namespace eng {
class Scheduler;
}

class XBaseHttpClientFile : public eng::Ref {
  public:
    // A POST that fails before any status answers with this code; a GET or download carries libcurl's number.
    static constexpr int kPostTransportFailure = 0;
    static constexpr int kStatusOk = 200;

    // The client of the process, on the director's scheduler; made on first use.
    static XBaseHttpClientFile* sharedHttpClientFile();

    // A client of its own on a scheduler of its own, for tests.
    explicit XBaseHttpClientFile(eng::Scheduler& scheduler);
    ~XBaseHttpClientFile() override;

    // Read when each transfer is sent.
    int connectTimeout = 15;
    int totalTimeout = 15;
    // Above 0, the most time any transfer may take in all, whatever the screens set: a setting for tests that
    // give up on a late answer in a second rather than in the game's own limits.
    int answerLimit = 0;

    template <typename T>
    using Method = void (T::*)(XBaseHttpClientFile* sender, HttpResponsePacket* response);

    template <typename T>
    void addGetTask(std::string_view url, std::string_view tag, T* target, Method<T> handler) {
        addTask(HttpTaskKind::Get, url, {}, {}, tag, eng::RefPtr<eng::Ref>(target), bind(target, handler));
    }
    template <typename T>
    void addPostTask(std::string_view url, std::string_view body, std::string_view tag, T* target, Method<T> handler) {
        addTask(HttpTaskKind::Post, url, body, {}, tag, eng::RefPtr<eng::Ref>(target), bind(target, handler));
    }
    template <typename T>
    void addDownloadTask(std::string_view url, std::string_view path, std::string_view tag, T* target,
                         Method<T> handler) {
        addTask(HttpTaskKind::Download, url, {}, path, tag, eng::RefPtr<eng::Ref>(target), bind(target, handler));
    }
    // The tag comes first in this one.
    template <typename T>
    void addAssetDownloadTask(std::string_view tag, std::string_view url, std::string_view folder, T* target,
                              Method<T> handler) {
        addTask(HttpTaskKind::AssetPack, url, {}, folder, tag, eng::RefPtr<eng::Ref>(target), bind(target, handler));
    }

    // The same with any callable and an optional object to keep alive; a task without a handler is released
    // as soon as its answer arrives. `settle` goes with the task for the answer ladder (HttpPacket.h).
    void addTask(HttpTaskKind kind, std::string_view url, std::string_view body, std::string_view path,
                 std::string_view tag, eng::RefPtr<eng::Ref> target, HttpHandler handler, HttpSettle settle = {});

    // done: the head is finished and freed, the resend count returns to 0. Not done: the head is sent again
    // and the resend count grows by one. Either way the head of the queue then goes out. Returns the number
    // of tasks left.
    size_t responseAfterRequest(bool done);
    // Drops every queued task. An answer still on its way for one of them is discarded when it arrives.
    void releaseAllRequestQueue();

    // While held, nothing new goes on the wire: tasks wait in the queue (a transfer already under way goes
    // on). Lifting the hold sends the head that waited. For pictures of screens that ask on entry.
    void setHeld(bool held);
    bool isHeld() const { return held_; }

    // How often the head has been sent again; 0 until its first resend, and again after a release.
    int resendCount() const { return resendCount_; }
    size_t queuedTasks() const { return queue_.size(); }
    // The tags of the queued tasks, head first.
    std::vector<std::string> queuedTags() const;
    // Answers awaited from the worker, including those that will be discarded.
    int pendingAnswers() const { return pending_; }
    // Of those, the answers that the worker has finished, which the next frame delivers.
    int answersIn() const;

  private:
    struct Send {
        std::shared_ptr<HttpRequestPacket> task;
        long connectTimeout = 0;
        long totalTimeout = 0;
        std::string filesDirectory;
    };

    template <typename T>
    static HttpHandler bind(T* target, Method<T> handler) {
        if (target == nullptr || handler == nullptr) {
            return {};
        }
        return [target, handler](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
            (target->*handler)(sender, response);
        };
    }

    void requestNetwork();
    void httpRequestCallback();
    void requestThread();
    void perform(const Send& send, HttpResponsePacket& response) const;

    eng::Scheduler& scheduler_;
    std::deque<std::shared_ptr<HttpRequestPacket>> queue_;  // main thread only
    int resendCount_ = 0;
    bool held_ = false;
    bool deferred_ = false;  // a send waits for the hold to lift
    int pending_ = 0;

    std::mutex sendLock_;
    std::condition_variable sendReady_;
    std::deque<Send> sends_;
    mutable std::mutex responseLock_;
    std::deque<std::unique_ptr<HttpResponsePacket>> responses_;
    std::atomic<bool> quit_{false};
    std::thread worker_;
};
