/*
 * Finds textures by path, either straight away or through one background worker. A preload parks
 * its callback in waiting_ and queues a file in jobs_; the worker reads and decodes it into
 * decoded_, and update() turns the result into a cached texture and runs the callbacks. mutex_
 * guards jobs_, decoding_, decoded_ and stopping_, the only state the two threads share. The maps,
 * ready_ and the preload records are used without a lock, so their methods belong to the main
 * thread. The worker handles plain images and never touches a texture.
 */
#include "engine/render/TextureCache.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/AssetFile.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/SpriteFrame.h"

namespace eng {
namespace {

// Together with the cache's address this identifies the delivery timer, so checking, scheduling
// and unscheduling must all use it.
constexpr const char* kDeliveryKey = "preloads";

}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() = default;

// Joins the worker before the members it uses are destroyed. A decode under way is finished first,
// but queued files are dropped, because the worker tests stopping_ before it takes a job.
TextureCache::~TextureCache() {
    {
        // Set under the lock, so that the worker cannot test the flag, miss the notification and
        // then sleep for good.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

// emplace leaves an existing entry alone, so callers look the path up first; otherwise the
// returned texture would not be the cached one.
RefPtr<Texture2D> TextureCache::insert(const std::string& path, Image image) {
    RefPtr<Texture2D> texture = Texture2D::create(std::move(image));
    if (!texture) {
        logError("TextureCache: {} is no PNG or JPEG", path);
        return {};
    }
    texture->path_ = path;
    textures_.emplace(path, texture);
    return texture;
}

// A failure is not remembered: asking again for a missing file reads the disk and logs again.
RefPtr<Texture2D> TextureCache::addImage(std::string_view path) {
    if (RefPtr<Texture2D> cached = textureForPath(path)) {
        return cached;
    }
    const std::string key(path);
    std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(resolveAssetPath(key));
    if (!bytes) {
        logError("TextureCache: no image {}", key);
        return {};
    }
    // Only the size is read now: the pixels are decoded when the texture first goes to the GPU.
    int width = 0;
    int height = 0;
    if (!readImageSize(*bytes, width, height)) {
        logError("TextureCache: {} is no PNG or JPEG", key);
        return {};
    }
    // Made with its size but no pixels. The encoded bytes set next are what make needsUpload()
    // true for the first draw.
    RefPtr<Texture2D> texture(new Texture2D(width, height, Texture2D::Format::Rgba8, {}, false));
    texture->encoded_ = std::move(*bytes);
    texture->path_ = key;
    textures_.emplace(key, texture);
    return texture;
}

RefPtr<Texture2D> TextureCache::textureForPath(std::string_view path) const {
    const auto found = textures_.find(path);
    return found != textures_.end() ? found->second : RefPtr<Texture2D>{};
}

// Three preloads of one path before delivery make one job and three callbacks. A cached texture
// goes through ready_ as well, so done never runs inside this call.
void TextureCache::preload(std::string_view path, Done done) {
    deliverEveryFrame();
    if (const auto pending = waiting_.find(path); pending != waiting_.end()) {
        pending->second.push_back(std::move(done));
        return;
    }
    const std::string key(path);
    waiting_[key].push_back(std::move(done));
    if (RefPtr<Texture2D> cached = textureForPath(key)) {
        ready_.push_back({key, std::move(cached)});
        return;
    }
    startWorker();
    {
        std::lock_guard lock(mutex_);
        // The path is resolved here, on the calling thread; the worker only opens the result.
        jobs_.push_back({key, resolveAssetPath(key)});
    }
    wake_.notify_one();
}

void TextureCache::deliverEveryFrame() {
    Scheduler& scheduler = Director::instance().scheduler();
    if (!scheduler.isScheduled(this, kDeliveryKey)) {
        scheduler.schedule(this, kDeliveryKey, [this](float) {
            update();
            // Tested after update(), so a callback that preloads again keeps the timer running.
            if (waiting_.empty()) {
                Director::instance().scheduler().unschedule(this, kDeliveryKey);
            }
        });
    }
}

// The thread stays joinable until the destructor, so one worker serves every preload.
void TextureCache::startWorker() {
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { work(); });
    }
}

void TextureCache::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Request request = std::move(jobs_.front());
        jobs_.pop_front();
        // Counts the job just taken off the queue: with three files queued, preloadsDecoding()
        // says 3 before this and 2 + 1 during the decode.
        decoding_ = 1;
        lock.unlock();
        Image image;
        if (const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(request.fullPath)) {
            image = decodeImage(*bytes);
        }
        lock.lock();
        decoding_ = 0;
        // Pushed even when the image is empty, since the waiting callbacks must still get their
        // null.
        decoded_.push_back({std::move(request.path), std::move(image)});
    }
}

void TextureCache::update() {
    if (waiting_.empty()) {
        return;
    }
    std::vector<Job> decoded;
    {
        std::lock_guard lock(mutex_);
        // Only the swap needs the lock. Callbacks run without it, because preload() locks the same
        // mutex and would deadlock.
        decoded.swap(decoded_);
    }
    std::vector<Ready> ready;
    ready.swap(ready_);
    for (Job& job : decoded) {
        // addImage() may have cached the file while the worker decoded it; that texture then wins
        // and the decoded image is dropped.
        RefPtr<Texture2D> texture = textureForPath(job.path);
        if (!texture) {
            if (job.image.empty()) {
                logError("TextureCache: no image {}", job.path);
            } else {
                texture = insert(job.path, std::move(job.image));
            }
        }
        ready.push_back({std::move(job.path), std::move(texture)});
    }
    // The callbacks may preload again or purge; they see a consistent cache.
    for (Ready& item : ready) {
        const auto pending = waiting_.find(item.path);
        if (pending == waiting_.end()) {
            continue;
        }
        // Taken out and erased before any callback runs, so one that preloads the same path starts
        // a new entry instead of growing the list being walked.
        std::vector<Done> callbacks = std::move(pending->second);
        waiting_.erase(pending);
        if (item.texture) {
            preloadedNow_.insert(item.path);
        }
        for (Done& done : callbacks) {
            done(item.texture);
        }
    }
}

// Counts callbacks, not files: two callers of one path count as 2.
int TextureCache::pendingPreloads() const {
    std::size_t callbacks = 0;
    for (const auto& [path, waiting] : waiting_) {
        callbacks += waiting.size();
    }
    return static_cast<int>(callbacks);
}

int TextureCache::preloadsDecoding() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size()) + decoding_;
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::sceneChanged() {
    // A texture preloaded during scene 1 survives the change to scene 2; at the change to scene 3
    // it goes, unless something holds it or it was preloaded again.
    preloadedBefore_ = std::move(preloadedNow_);
    preloadedNow_.clear();
    std::erase_if(textures_, [this](const auto& entry) {
        return entry.second->referenceCount() == 1 && !preloadedBefore_.contains(entry.first);
    });
}

void TextureCache::removeTexture(std::string_view path) {
    if (const auto found = textures_.find(path); found != textures_.end()) {
        textures_.erase(found);
    }
}

// Pending preloads are left alone, so files still being decoded enter the cache again at a later
// update().
void TextureCache::removeAllTextures() {
    textures_.clear();
    preloadedNow_.clear();
    preloadedBefore_.clear();
}

// Works only after the GL names are forgotten, since needsReload() wants a name of 0. Textures
// still holding pixels or file bytes are passed over.
void TextureCache::reloadFileTextures() {
    for (auto& [path, texture] : textures_) {
        if (!texture->needsReload()) {
            continue;
        }
        const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(resolveAssetPath(path));
        Image image = bytes ? decodeImage(*bytes) : Image{};
        if (image.empty()) {
            logError("TextureCache: {} cannot be read again", path);
            continue;
        }
        texture->replaceImage(std::move(image));
    }
}

void removeUnusedDrawingData() {
    // Must come first: a texture held by an unused frame has a count above 1 until that frame
    // goes.
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
    FontAtlas::purgeUnused();
}

void removeUnusedSceneData() {
    TextureCache::shared().sceneChanged();
    FontAtlas::purgeUnused();
}

void purgeDrawingCaches() {
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
    FontAtlas::purgeUnused();
}

}  // namespace eng
