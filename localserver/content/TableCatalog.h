// The fifty data tables the table server publishes, read from the sample content as the client's table list
// names them. A table's version is
// taken from its content, so a changed file is fetched again by every client; the served file carries
// that version as its "ver".
#pragma once

#include <optional>

class xTemplateData;
#include <string>
#include <string_view>

namespace server {

class TableCatalog {
  public:
    // serverAddress replaces "${SERVER}" in the tables, for the addresses they hold (asset packs).
    TableCatalog(std::string tablesDirectory, std::string serverAddress);

    struct Served {
        std::string version;
        std::string text;
    };
    // The table as served, or nullopt when the content has no such file. The setting table is asked for by
    // the empty type name. Tables are numbered as in the client's table list.
    std::optional<Served> table(std::string_view typeName) const;
    std::optional<Served> tableAt(size_t index) const;
    static size_t count();
    // Parses every table the content has into a template store, with the client's own parsers, so that the
    // server's rules read the same rows.
    void loadInto(xTemplateData& store) const;
    static std::string_view versionKey(size_t index);

    const std::string& directory() const { return directory_; }

  private:
    std::string directory_;
    std::string serverAddress_;
};

}  // namespace server
