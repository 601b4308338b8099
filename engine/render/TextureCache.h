// Textures by file path, loaded once and shared. Preloading decodes on a worker thread and reports on
// the main thread, from a director timer that runs while preloads are pending: each preload's callback
// runs there exactly once, in a later frame, with the texture or with null when the file is missing,
// also when the file was cached already or asked for twice.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

class TextureCache {
  public:
    using Done = std::function<void(const RefPtr<Texture2D>&)>;

    static TextureCache& shared();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the file, read now when it is not cached (its pixels are decoded when it is first
    // drawn). Null, with one log line, when the file is missing or is no PNG or JPEG.
    RefPtr<Texture2D> addImage(std::string_view path);
    // The cached texture, or null; reads nothing.
    RefPtr<Texture2D> textureForPath(std::string_view path) const;

    // Loads the file in the background; done runs once, from a later update().
    void preload(std::string_view path, Done done);
    // Delivers the preloads that have finished (the director's timer calls it every frame).
    void update();
    // Preload callbacks that have not run yet.
    int pendingPreloads() const;
    // Files that the worker has still to read and decode; the preloads of the others wait for update().
    int preloadsDecoding() const;

    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    // A new scene runs: drops the textures that nothing but the cache holds, except those preloaded
    // while the scene before it ran (a scene preloads for the one it opens, which may draw them later).
    void sceneChanged();
    void removeTexture(std::string_view path);
    void removeAllTextures();

    // After a lost context: reads again the files of cached textures whose pixels were freed.
    void reloadFileTextures();

  private:
    struct Job {
        std::string path;
        Image image;
    };
    struct Request {
        std::string path;
        std::string fullPath;
    };
    struct Ready {
        std::string path;
        RefPtr<Texture2D> texture;  // already cached or null: nothing to decode
    };

    RefPtr<Texture2D> insert(const std::string& path, Image image);
    void deliverEveryFrame();
    void startWorker();
    void work();

    std::map<std::string, RefPtr<Texture2D>, std::less<>> textures_;
    // Callbacks by path for preloads not yet delivered; one decode serves all callers of a path.
    std::map<std::string, std::vector<Done>, std::less<>> waiting_;
    std::vector<Ready> ready_;  // to deliver without decoding
    // Paths delivered by preloads while the running scene runs, and while the scene before it ran.
    std::set<std::string, std::less<>> preloadedNow_;
    std::set<std::string, std::less<>> preloadedBefore_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> jobs_;  // files for the worker
    int decoding_ = 0;          // the file the worker holds
    std::vector<Job> decoded_;  // the worker's results
    bool stopping_ = false;
    std::thread worker_;
};

// What the background handler frees: the sprite frames, textures and font atlases that nothing but
// their caches holds, in that order (frames hold textures).
void removeUnusedDrawingData();
// What a scene change frees once the new scene runs (the director calls it): the textures and font
// atlases that nothing but their caches holds, as TextureCache::sceneChanged() keeps them. Named sprite
// frames stay, since a screen may still look them up, and so do their textures.
void removeUnusedSceneData();
// Forgets every cached sprite frame and texture and the unused font atlases; what nodes hold stays.
void purgeDrawingCaches();

}  // namespace eng
