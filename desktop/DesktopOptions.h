// The desktop player's command line.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

struct DesktopOptions {
    int width = 1280;  // window pixels
    int height = 720;
    std::filesystem::path dataDirectory;    // the files directory; default under XDG_DATA_HOME
    std::filesystem::path assetsDirectory;  // the player's own files, found before the generated ones
    std::string language;                   // two letters; default from the environment's locale
    std::string account = "player";         // the publisher account the login stand-in signs in
    std::string gate;                       // the gate's address; empty for the local server's setting
    bool logScenes = false;                 // print "scene N" on standard output once each screen has opened
    bool printMemberId = false;             // print the account's member id and stop, for scripts
};

// Reads the options. When the program should stop instead (help asked for, or a bad option), the help or
// the error has been printed and the result is the exit code.
std::variant<DesktopOptions, int> parseDesktopOptions(int argc, const char* const* argv);

// Two letters from a locale such as "ko_KR.UTF-8"; "en" for "C", "POSIX" or nothing.
std::string languageFromLocale(std::string_view locale);
