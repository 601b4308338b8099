/*
 * Remakes the files of each list whose stamp no longer matches it, and removes formerly made files
 * that no list names now. A stamp is a text file: its first line is a hash of the list's text,
 * seeded with the generator's identity, and its other lines name the files made. generate checks
 * the lists in sorted order and passes the lines of changed ones to makeLine, which has makeMember
 * paint, synthesize or copy one member at a time. Removal waits for the last list, because a path
 * dropped by one may be claimed by another. Failures travel as error texts, empty on success.
 */
#include "tools/Generator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include <fontconfig/fontconfig.h>

#include <fmt/format.h>

#include "tools/AnimationWriter.h"
#include "tools/Hash.h"
#include "tools/Painter.h"
#include "tools/SoundMaker.h"

namespace tools {
namespace fs = std::filesystem;
namespace {

constexpr const char* kListName = "art.txt";
constexpr const char* kStampFolder = ".stamps";

// Reads raw bytes, so the hash and a copied font see the file exactly as stored. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes through a temporary file, so that a reader never sees half a file.
std::string writeFile(const fs::path& path, std::string_view data) {
    std::error_code error;
    // The error is not looked at here: without the folder the stream below fails to open, and the
    // write is reported there. rename resets `error` later, so nothing from this call leaks into
    // the result.
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".part";
    {
        // The enclosing block closes the stream before the rename gives the file its final name.
        // The temporary lies beside its target, so the rename stays within one folder.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            return fmt::format("cannot write {}", path.string());
        }
    }
    fs::rename(temporary, path, error);
    return error ? fmt::format("cannot write {}: {}", path.string(), error.message()) : std::string{};
}

// Changes to the generator itself must remake every list, so its own file takes part in the stamp.
std::string generatorIdentity() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Without the link all runs share one identity, and stamps then depend on the list text alone.
    if (error) {
        return "unknown";
    }
    const auto size = fs::file_size(self, error);
    const auto time = fs::last_write_time(self, error).time_since_epoch().count();
    return fmt::format("{} {}", size, time);
}

std::string findFontFile(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) {
        return {};
    }
    // Fontconfig needs both substitutions done before a match, or the pattern lacks the configured
    // rules and defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* name = nullptr;
    FcChar8* found = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch) {
        // Fontconfig always answers with some font; only the asked family will do.
        if (std::string_view(reinterpret_cast<const char*>(found)) == family) {
            // The matched strings belong to `match`, so the path is copied out before the pattern
            // is destroyed below.
            file = reinterpret_cast<const char*>(name);
        }
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

std::string makeMember(const AssetLine& line, std::size_t member, const fs::path& output, int& filesWritten) {
    const fs::path target = output / line.outputPath(member);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    switch (line.kind) {
        case AssetKind::Image: {
            const fs::path temporary = target.string() + ".part";
            // Painting into the temporary leaves an existing target untouched if drawing fails.
            // The random seed comes from the line's output path, not from this name, so the detour
            // does not alter the picture.
            if (auto bad = paintImage(line, member, temporary.string()); !bad.empty()) {
                return bad;
            }
            fs::rename(temporary, target, error);
            filesWritten += 1;
            return error ? fmt::format("cannot write {}", target.string()) : std::string{};
        }
        case AssetKind::Animation: {
            // An animation member makes two files: the text at its own path and the sheet at a
            // path derived from it.
            const fs::path sheet = output / sheetPath(line.outputPath(member));
            const fs::path temporary = sheet.string() + ".part";
            if (auto bad = paintImage(line, member, temporary.string()); !bad.empty()) {
                return bad;
            }
            fs::rename(temporary, sheet, error);
            filesWritten += 2;
            return writeFile(target, animationText(line, member));
        }
        case AssetKind::Sound:
            filesWritten += 1;
            return writeFile(target, wavFile(synthesize(line, member)));
        case AssetKind::Font: {
            const std::string family = line.option("family", "WenQuanYi Micro Hei");
            const std::string file = findFontFile(family);
            if (file.empty()) {
                return fmt::format("no installed font of the family '{}'", family);
            }
            filesWritten += 1;
            return writeFile(target, readFile(file));
        }
    }
    return {};
}

// Must name exactly the files that makeMember writes, sheets included. A file missing here would
// be unknown to the stamp, to the check for missing files and to the removal.
std::vector<std::string> outputsOf(const AssetList& list) {
    std::vector<std::string> outputs;
    for (const auto& line : list.lines) {
        for (std::size_t i = 0; i < line.memberCount(); ++i) {
            outputs.push_back(line.outputPath(i));
            if (line.kind == AssetKind::Animation) {
                outputs.push_back(sheetPath(line.outputPath(i)));
            }
        }
    }
    return outputs;
}

// The files a stamp names, as the run that wrote it made them.
std::vector<std::string> stampedFiles(const fs::path& stamp) {
    std::ifstream in(stamp);
    std::vector<std::string> files;
    std::string first;
    // The first line is the hash and is skipped. A missing or empty stamp names no files.
    if (!std::getline(in, first)) {
        return files;
    }
    for (std::string path; std::getline(in, path);) {
        files.push_back(path);
    }
    return files;
}

bool unchanged(const fs::path& stamp, const std::string& hash, const fs::path& output) {
    std::ifstream in(stamp);
    std::string first;
    // A missing stamp counts as changed. For the files below only existence is tested, so an
    // output edited by hand stays as it is until its list changes or a run is forced.
    if (!std::getline(in, first) || first != hash) {
        return false;
    }
    for (std::string path; std::getline(in, path);) {
        if (!fs::exists(output / path)) {
            return false;
        }
    }
    return true;
}

// Removes the files that an earlier run made for a list and that no list makes now. Only plain relative
// paths inside the output folder are touched, whatever a stamp says.
void removeStale(const std::vector<std::string>& before, const std::set<std::string>& made, const fs::path& output,
                 GenerateReport& report) {
    for (const auto& path : before) {
        const fs::path relative(path);
        // For example, "ui/a.png" passes, while "../a.png" and "/a.png" do not. An empty path is
        // refused because joined to the output folder it would name that folder itself.
        const bool plain = !relative.empty() && relative.is_relative() &&
                           std::none_of(relative.begin(), relative.end(),
                                        [](const fs::path& part) { return part == ".." || part == "."; });
        if (!plain || made.contains(path)) {
            continue;
        }
        std::error_code error;
        // remove returns false for a file that is already gone, so the count covers real removals
        // only. Folders emptied this way stay.
        if (fs::remove(output / relative, error)) {
            report.filesRemoved += 1;
        }
    }
}

}  // namespace

// Stops at the first member that fails; files already made for earlier members stay and remain
// counted.
std::string makeLine(const AssetLine& line, const fs::path& output, int& filesWritten) {
    for (std::size_t member = 0; member < line.memberCount(); ++member) {
        if (auto bad = makeMember(line, member, output, filesWritten); !bad.empty()) {
            return bad;
        }
    }
    return {};
}

std::vector<fs::path> findLists(const fs::path& content) {
    std::vector<fs::path> lists;
    std::error_code error;
    // The error_code forms keep the walk from throwing on folders it cannot read: an error ends it
    // with the lists found so far, and a missing content folder gives none.
    for (auto it = fs::recursive_directory_iterator(content, error); !error && it != fs::end(it); it.increment(error)) {
        if (it->is_regular_file() && it->path().filename() == kListName) {
            lists.push_back(it->path());
        }
    }
    // Directory order is unspecified. Sorting also settles which of two lists counts as the first
    // maker of a shared path and which gets the error.
    std::sort(lists.begin(), lists.end());
    return lists;
}

GenerateReport generate(const GenerateOptions& options) {
    GenerateReport report;
    const std::string identity = generatorIdentity();
    // Every list is read first, so that a path that two areas both make is caught even when one of the
    // two lists is unchanged.
    std::map<std::string, std::string, std::less<>> makers;  // output path -> "file:line"
    std::vector<std::string> stampsOfLists;                  // one per list found, good or bad
    std::vector<std::string> staleCandidates;                // what remade lists made last time
    std::set<std::string> made;                              // every file that some list names now
    for (const auto& listPath : findLists(options.content)) {
        const fs::path relative = fs::relative(listPath, options.content);
        // With the content folder "game/content", the list "city/art.txt" below it is reported as
        // "content/city/art.txt".
        const std::string name = (options.content.filename() / relative).generic_string();
        const std::string text = readFile(listPath);
        AssetList list = parseAssetList(name, text);
        for (const auto& line : list.lines) {
            for (std::size_t i = 0; i < line.memberCount(); ++i) {
                // emplace leaves an existing entry alone, so on a clash `at` still points to the
                // first maker, which may even be an earlier member of the same line.
                const auto [at, added] = makers.emplace(line.outputPath(i), fmt::format("{}:{}", name, line.line));
                if (!added) {
                    list.errors.push_back(
                        {name, line.line, fmt::format("'{}' is already made by {}", at->first, at->second)});
                    break;
                }
            }
        }
        // Comes before the error check, so a list with errors still protects the files that its
        // parsed lines name.
        for (auto& path : outputsOf(list)) {
            made.insert(std::move(path));
        }
        std::string stampName = relative.generic_string();
        std::replace(stampName.begin(), stampName.end(), '/', '_');
        // Recorded for bad lists too; otherwise the sweep below would take their stamps for those
        // of deleted lists and remove their files.
        stampsOfLists.push_back(stampName);
        if (!list.errors.empty()) {
            report.errors.insert(report.errors.end(), list.errors.begin(), list.errors.end());
            continue;
        }
        const std::string hash = fmt::format("{:016x}", stableHash(text, stableHash(identity)));
        const fs::path stamp = options.output / kStampFolder / stampName;
        if (!options.force && unchanged(stamp, hash, options.output)) {
            report.listsUnchanged += 1;
            continue;
        }
        // Read now, because writing the new stamp replaces these names.
        const std::vector<std::string> before = stampedFiles(stamp);
        bool failed = false;
        for (const auto& line : list.lines) {
            if (auto bad = makeLine(line, options.output, report.filesWritten); !bad.empty()) {
                report.errors.push_back({line.file, line.line, bad});
                failed = true;
            }
        }
        // Leaves the old stamp in place and offers none of its files for removal.
        if (failed) {
            continue;
        }
        std::string stampText = hash + "\n";
        for (const auto& path : outputsOf(list)) {
            stampText += path + "\n";
        }
        if (auto bad = writeFile(stamp, stampText); !bad.empty()) {
            report.errors.push_back({name, 0, bad});
            continue;
        }
        // Many of these may still be made; removeStale drops those found in `made`.
        staleCandidates.insert(staleCandidates.end(), before.begin(), before.end());
        report.listsMade += 1;
    }
    // A list that is gone takes its files with it.
    std::vector<fs::path> goneStamps;
    std::error_code error;
    for (auto it = fs::directory_iterator(options.output / kStampFolder, error); !error && it != fs::end(it);
         it.increment(error)) {
        const std::string stampName = it->path().filename().string();
        if (it->is_regular_file() &&
            std::find(stampsOfLists.begin(), stampsOfLists.end(), stampName) == stampsOfLists.end()) {
            // Stamps are collected first and deleted after the loop, so the folder does not change
            // while it is being walked.
            goneStamps.push_back(it->path());
        }
    }
    for (const auto& stamp : goneStamps) {
        const auto files = stampedFiles(stamp);
        staleCandidates.insert(staleCandidates.end(), files.begin(), files.end());
        std::error_code ignored;
        fs::remove(stamp, ignored);
    }
    // Only now is every list's output known, so a file that moved to another list stays.
    removeStale(staleCandidates, made, options.output, report);
    return report;
}

}  // namespace tools
