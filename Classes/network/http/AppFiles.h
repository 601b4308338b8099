// The application's files directory and the file helpers that work inside it. Every name given here is
// relative to the directory and simply appended to it.
#pragma once

#include <string>
#include <string_view>

// The files directory (the engine's writable path), ending in a separator.
std::string appFilePath();

// True when the name is a folder there, or when it could be made one (permissions 0700).
bool createFolder(std::string_view name);
// True when the file opens for reading.
bool isFileExist(std::string_view name);

// One plain path component: no separator, not "." or "..", no control character. Names that come from the
// server (a pack's category, an event image's file name) must pass this before they name a file.
bool isPlainPathComponent(std::string_view name);
// A relative path of plain components, such as "Event/banner.png".
bool isSafeRelativePath(std::string_view path);
