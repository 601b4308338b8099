/*
 * Turns the table files on disk into the texts that are served, and loads the same texts into a
 * template store. Both ways go through tableAt, which fills in the server address, derives the
 * version and writes it into the text, so the server's rules and its clients work from identical
 * content. Nothing is cached: a file is read anew on each call, and an edit shows at the next
 * request.
 */
#include "localserver/content/TableCatalog.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "data/tables/DataTables.h"
#include "data/tables/xTemplateData.h"

namespace server {
namespace {

// A decimal version that fits a 32-bit integer: the agreement table also reads its "ver" as its number.
std::string versionOf(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // The result lies between 1 and 2000000000, below the signed 32-bit limit of 2147483647. A
    // hash of 2000000005 gives 6, for example.
    return std::to_string(1 + hash % 2000000000u);
}

// Where the first "ver" attribute is, its name to its closing quote: the word ver, an equals sign with any
// white space around it, and a quoted value.
std::optional<std::pair<size_t, size_t>> firstVersionAttribute(std::string_view text) {
    const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    const auto skipSpace = [&](size_t at) {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        return at;
    };
    for (size_t name = text.find("ver"); name != std::string_view::npos; name = text.find("ver", name + 1)) {
        // Passes over a ver that ends or continues a longer word, as in "server". A word that only
        // begins with it, such as "version", fails the test for the equals sign instead.
        if (name > 0 && isWordCharacter(text[name - 1])) {
            continue;
        }
        const size_t equals = skipSpace(name + 3);
        if (equals == text.size() || text[equals] != '=') {
            continue;
        }
        const size_t open = skipSpace(equals + 1);
        if (open == text.size() || text[open] != '"') {
            continue;
        }
        const size_t close = text.find('"', open + 1);
        // Without a closing quote here, no later attribute can have a quoted value either, so the
        // search ends.
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // The second position is one past the closing quote, so the difference is the attribute's
        // length: ver="12" at position 5 gives 5 and 13.
        return std::pair{name, close + 1};
    }
    return std::nullopt;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not expanded again. The searched text must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

TableCatalog::TableCatalog(std::string tablesDirectory, std::string serverAddress)
    : directory_(std::move(tablesDirectory)), serverAddress_(std::move(serverAddress)) {}

size_t TableCatalog::count() {
    return tables::dataTables().size();
}

std::string_view TableCatalog::versionKey(size_t index) {
    return index < count() ? tables::dataTables()[index].layout->versionKey : std::string_view();
}

std::optional<TableCatalog::Served> TableCatalog::tableAt(size_t index) const {
    if (index >= count()) {
        return std::nullopt;
    }
    // Binary mode keeps the line ends as they are in the file; the version is a hash of these
    // bytes.
    std::ifstream in(std::filesystem::path(directory_) / tables::dataTables()[index].layout->fileName,
                     std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    Served served;
    served.text = replaceAll(content.str(), "${SERVER}", serverAddress_);
    // The version is taken after the address is filled in, so another address also gives another
    // version. It is taken before the ver is rewritten, so it never depends on itself.
    served.version = versionOf(served.text);
    // The first "ver" attribute is the list element's (or the single element's) version.
    if (const auto attribute = firstVersionAttribute(served.text)) {
        served.text.replace(attribute->first, attribute->second - attribute->first, "ver=\"" + served.version + "\"");
    }
    return served;
}

void TableCatalog::loadInto(xTemplateData& store) const {
    for (size_t i = 0; i < count(); ++i) {
        const auto served = tableAt(i);
        const auto& table = tables::dataTables()[i];
        if (!served || table.makeParser == nullptr) {
            // A table without a file or a parser is skipped before emptyTable, so the store keeps
            // what it held for it.
            continue;
        }
        store.emptyTable(static_cast<int>(i));
        table.makeParser(store)->isXMLParsingText(served->text, false);
    }
}

std::optional<TableCatalog::Served> TableCatalog::table(std::string_view typeName) const {
    for (size_t i = 0; i < count(); ++i) {
        if (tables::dataTables()[i].layout->typeName == typeName) {
            return tableAt(i);
        }
    }
    return std::nullopt;
}

}  // namespace server
