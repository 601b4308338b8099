/*
 * Holds the one installed platform as a plain pointer; the installer keeps ownership and must
 * replace it before destroying it.
 */
#include "engine/Platform.h"

#include "engine/Log.h"

namespace eng {
namespace {

Platform* installed = nullptr;

}  // namespace

Platform* platform() {
    return installed;
}
void setPlatform(Platform* platform) {
    installed = platform;
}

void messageBox(std::string_view title, std::string_view message) {
    log("message box: {}: {}", title, message);
    if (installed) {
        installed->showMessageBox(title, message);
    }
}

}  // namespace eng
