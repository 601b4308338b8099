// What every data table shares: the field types of its rows, the conversion of attribute texts into
// them, the one list of fields from which a row record declares its members and reads them, and the
// description of where the table's rows go in the template store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tables {

using Int = int32_t;
using Int64 = int64_t;
using Float = float;
using Text = std::string;

// The leading decimal integer of a text (blanks and a sign may lead); 0 when there is none. Values past
// the type's range stop at its limit instead of wrapping.
int32_t readInt(std::string_view text);
int64_t readInt64(std::string_view text);
// The leading decimal number, narrowed to single precision (within its finite range); 0 when there is none.
float readFloat(std::string_view text);

inline void readValue(Int& field, std::string_view text) {
    field = readInt(text);
}
inline void readValue(Int64& field, std::string_view text) {
    field = readInt64(text);
}
inline void readValue(Float& field, std::string_view text) {
    field = readFloat(text);
}
inline void readValue(Text& field, std::string_view text) {
    field.assign(text);
}

// How a row finds its position in the table's block.
enum class Placement {
    Number,       // numberKey is the position
    SplitNumber,  // numberKey is split by `split` into group and index
    TwoKeys,      // numberKey gives the group, indexKey the index
    FileOrder,    // a counter from firstPosition, in file order
    GroupRuns,    // numberKey is the group; rows of a group take its positions in file order while they
                  // stand together, and a group met again starts over at its first position
    FirstFree,    // numberKey is the group; a row takes the group's first empty position
    Single,       // one record, which a later element replaces
};

struct GroupIndex {
    int64_t group;
    int64_t index;
};

// The store block of one table: groups × groupSize positions, and how its elements are read.
struct TableLayout {
    int index;                    // the table's number in the loading lists
    std::string_view typeName;    // asked of the table server ("" for the setting table, fetched apart)
    std::string_view fileName;    // cached as "<server>_<fileName>"
    std::string_view versionKey;  // its key in the table-version answer
    std::string_view listElement;
    std::string_view rowElement;
    Placement placement = Placement::Number;
    std::string_view numberKey = {};
    std::string_view indexKey = {};
    int groups = 1;
    int groupSize = 1;
    GroupIndex (*split)(int64_t number) = nullptr;
    int firstPosition = 0;
    // The gap check: its message (with %d for the position), or empty for a table that has none.
    std::string_view gapMessage = {};
    // A position that belongs to no run of the gap check, so the walk starts over after it.
    int gapSkip = -1;

    constexpr int capacity() const { return groups * groupSize; }
};

// The number splits of the tables numbered group × 1000 + index (pets, dragon stones, divine beasts),
// category × 10000 + index (items), and region × 1000 + kind × 100 + index (dungeons, four kinds a region).
constexpr GroupIndex splitThousands(int64_t number) {
    return {number / 1000, number % 1000};
}
constexpr GroupIndex splitItemNumber(int64_t number) {
    return {number / 10000, number % 1000};
}
constexpr GroupIndex splitDungeonNumber(int64_t number) {
    const int64_t kind = number / 100 % 10;
    // A kind past the fourth has no group; a group past the last region is caught by the bounds check.
    return {kind < 4 ? number / 1000 * 4 + kind : -1, number % 100};
}

}  // namespace tables

// Declares a row record's members from its list of fields, and the visitor that reads them.
// The list is a macro LIST(F, K): F(Type, name) is a field read from the attribute "name";
// K(Type, name, "key") one whose attribute is spelled otherwise (or is a C++ keyword).
#define TABLE_FIELD_MEMBER(type, name) ::tables::type name{};
#define TABLE_KEYED_MEMBER(type, name, key) ::tables::type name{};
#define TABLE_FIELD_VISIT(type, name) visit(#name, name);
#define TABLE_KEYED_VISIT(type, name, key) visit(key, name);
#define TABLE_RECORD(LIST)                         \
    LIST(TABLE_FIELD_MEMBER, TABLE_KEYED_MEMBER)   \
    template <typename Visitor>                    \
    void visitFields(Visitor&& visit) {            \
        LIST(TABLE_FIELD_VISIT, TABLE_KEYED_VISIT) \
    }
