// A queued transfer and its answer: what an answer handler receives.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/json/JsonValue.h"
#include "engine/Ref.h"

class XBaseHttpClientFile;
struct HttpResponsePacket;

enum class HttpTaskKind { Get = 0, Post = 1, Download = 2, AssetPack = 3 };

// Called on the main thread with the client and the answer.
using HttpHandler = std::function<void(XBaseHttpClientFile* sender, HttpResponsePacket* response)>;
// For an action the client applied before it was sent: takes from a successful answer what the server
// decided by its own clock (a lock's end, the energy counted at that moment) into the player's records, on
// whichever screen reads the answer.
using HttpSettle = std::function<void(const HttpResponsePacket& answer)>;

struct HttpRequestPacket {
    HttpTaskKind kind = HttpTaskKind::Get;
    std::string url;
    std::string body;  // a POST's envelope text, not yet escaped
    std::string path;  // a download's file, or a pack's folder, relative to the files directory
    std::string tag;   // the caller's name for the request; handlers choose their parser by it
    // Held from queuing until the task is freed, so that a screen that left still receives its answer.
    eng::RefPtr<eng::Ref> target;
    HttpHandler handler;
    HttpSettle settle;  // run by the answer ladder on success, before the screen's own step
    // Set on the main thread when the task leaves the queue; an answer that arrives afterwards is
    // discarded, and a transfer that has not begun is skipped.
    std::atomic<bool> dropped{false};
};

struct HttpResponsePacket {
    std::shared_ptr<const HttpRequestPacket> task;  // still the head of the queue while the handler runs
    std::string body;                               // the bytes received; on failure the transport's error text
    int code = 0;  // the HTTP status, libcurl's number or 0 for a failed POST, or a pack's result
    bool succeed = true;

    const HttpRequestPacket& request() const { return *task; }

    // The body as JSON, parsed on first use and kept, so that the answer ladder and the area's parser
    // read one tree. Absent when the body is not JSON.
    JsonValue json() const {
        if (!document_) {
            document_ = JsonDocument::parse(body);
        }
        return document_->root();
    }

  private:
    mutable std::optional<JsonDocument> document_;
};
