// A local server on a free loopback port with a fresh data folder, and an HTTP client stepped by a scheduler
// of the test's own.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "localserver/LocalServer.h"
#include "network/http/AppFiles.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/TestServer.h"

namespace testing_support {

// Keeps every answer it is handed; what it then does with the head is the test's choice.
class AnswerLog : public eng::Ref {
  public:
    // One completed request, copied out of the client and its response so a test can read it after
    // the callback has returned.
    struct Answer {
        std::string tag;
        std::string body;
        int code = 0;
        bool succeed = false;
        int resendCount = 0;
    };
    std::vector<Answer> answers;
    std::function<void(XBaseHttpClientFile*, HttpResponsePacket*)> then;

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
        answers.push_back(
            {response->request().tag, response->body, response->code, response->succeed, sender->resendCount()});
        // Runs after the answer is stored, so a callback that looks at `answers` already finds its
        // own entry last.
        if (then) {
            then(sender, response);
        }
    }
};

class ServerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = freshFolder("net");
        std::filesystem::create_directories(root_ / "content" / "tables");
        std::filesystem::create_directories(root_ / "files");
        eng::FileUtils::shared().setWritablePath((root_ / "files").string());
        eng::Settings::shared().reopen({});
        startServer();
        client_ = eng::makeRef<XBaseHttpClientFile>(scheduler_);
        log_ = eng::makeRef<AnswerLog>();
    }

    // The client goes before the server it talks to, and the folder is deleted last, once the
    // server that keeps its data there is gone.
    void TearDown() override {
        client_.reset();
        server_.reset();
        std::filesystem::remove_all(root_);
    }

    // If server_ is still set, the new server starts before the old one is destroyed, because the
    // assignment releases the old one last. Reset server_ first to restart on the same data
    // folder.
    void startServer() {
        server_ = startTestServer(root_ / "data", root_ / "content");
        ASSERT_NE(server_, nullptr);
    }

    // Steps frames until the condition holds, for at most the given time.
    bool stepUntil(const std::function<bool()>& condition, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so one that already holds returns true
        // without stepping a frame.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            // Each step advances the scheduler by a sixtieth of a second but sleeps only 2 ms, so
            // scheduled time can run about eight times faster than the clock that measures the
            // limit.
            scheduler_.update(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            scheduler_.update(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string url(const std::string& path) const { return server_->address() + path; }
    std::string api() const { return url("/zone/1/api.qf"); }
    server::GameServer& game() { return server_->game(); }

    // Only starts the request; step scheduler_ afterwards, for instance with stepUntil, until the
    // answer appears in log_ under this tag.
    void get(const std::string& path, const std::string& tag) {
        client_->addGetTask(url(path), tag, log_.get(), &AnswerLog::onHttpRequestCompleted);
    }

    std::filesystem::path root_;
    // Declared before client_, so it is destroyed after the client that was built on it.
    eng::Scheduler scheduler_;
    std::unique_ptr<server::LocalServer> server_;
    eng::RefPtr<XBaseHttpClientFile> client_;
    eng::RefPtr<AnswerLog> log_;
};

}  // namespace testing_support
