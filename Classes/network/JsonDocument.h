// An owned, parsed JSON text. An answer's body is parsed into one of these once; the envelope reader and the
// area's parser then read the same tree, which ends with the document.
#pragma once

#include <memory>
#include <string_view>

struct cJSON;

namespace net {

class JsonDocument {
  public:
    JsonDocument() = default;

    // A text that is not JSON gives an empty document.
    static JsonDocument parse(std::string_view text);

    // The root, or null for an empty document.
    const cJSON* root() const { return root_.get(); }
    explicit operator bool() const { return root_ != nullptr; }

  private:
    struct Deleter {
        void operator()(cJSON* item) const;
    };
    std::unique_ptr<cJSON, Deleter> root_;
};

}  // namespace net
