#include "desktop/DesktopOptions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

namespace {

std::filesystem::path defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "solvane";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "solvane";
    }
    return std::filesystem::current_path() / "solvane-data";
}

std::string environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            return value;
        }
    }
    return {};
}

// "1280x720" into its two numbers, each from 320 to 7680.
std::string readSize(const std::string& text, DesktopOptions& options) {
    int width = 0;
    int height = 0;
    char x = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X')) {
        return "expected WIDTHxHEIGHT, such as 1280x720";
    }
    if (width < 320 || height < 240 || width > 7680 || height > 4320) {
        return "the size must lie between 320x240 and 7680x4320";
    }
    options.width = width;
    options.height = height;
    return {};
}

}  // namespace

std::string languageFromLocale(std::string_view locale) {
    const auto letter = [locale](std::size_t i) {
        return i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i]));
    };
    if (!letter(0) || !letter(1) || letter(2)) {
        return "en";  // "C", "POSIX" and the like
    }
    return {static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
            static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
}

std::variant<DesktopOptions, int> parseDesktopOptions(int argc, const char* const* argv) {
    DesktopOptions options;
    CLI::App app{"Solvane Saga on the desktop. The mouse is the finger, Escape the back key.", "solvane"};
    std::string size;
    app.add_option("--size", size, "window size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->check([&options](const std::string& text) { return readSize(text, options); });
    app.add_option("--data", options.dataDirectory, "the game's files directory (default under XDG_DATA_HOME)");
    app.add_option("--assets", options.assetsDirectory, "a folder whose files replace the generated ones")
        ->check(CLI::ExistingDirectory);
    app.add_option("--language", options.language, "device language: en, ko, ja, zh, … (default from the locale)")
        ->check([](const std::string& code) {
            const bool letters = code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
                                 std::isalpha(static_cast<unsigned char>(code[1]));
            return letters ? std::string() : std::string("expected a two-letter language code");
        });
    app.add_option("--account", options.account, "the publisher account to sign in (default: player)")
        ->check([](const std::string& name) {
            return name.empty() || name.size() > 64 ? std::string("expected 1 to 64 characters") : std::string();
        });
    app.add_option("--gate", options.gate, "the gate's address, for a server other than the local one")
        ->check([](const std::string& url) {
            return url.starts_with("http://") || url.starts_with("https://")
                       ? std::string()
                       : std::string("expected an http:// or https:// address");
        });
    app.add_flag("--log-scenes", options.logScenes,
                 "print \"scene N\" on standard output once each screen has opened (N its number), for scripts");
    app.add_flag("--member-id", options.printMemberId,
                 "print the member id the account signs in under and stop, for scripts");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (options.dataDirectory.empty()) {
        options.dataDirectory = defaultDataDirectory();
    }
    if (options.language.empty()) {
        options.language = languageFromLocale(environmentLocale());
    }
    for (char& c : options.language) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return options;
}
