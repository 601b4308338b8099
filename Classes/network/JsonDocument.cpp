/*
 * Passes cJSON the length too, so the text needs no terminating zero; cJSON_Delete frees the whole
 * tree.
 */
#include "network/JsonDocument.h"

#include <cjson/cJSON.h>

namespace net {

JsonDocument JsonDocument::parse(std::string_view text) {
    JsonDocument document;
    document.root_.reset(cJSON_ParseWithLength(text.data(), text.size()));
    return document;
}

void JsonDocument::Deleter::operator()(cJSON* item) const {
    cJSON_Delete(item);
}

}  // namespace net
