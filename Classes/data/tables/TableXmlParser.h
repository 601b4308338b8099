// The one parser of the row tables: it reads a row element into its record by the record's list of
// fields and stores it at the position its table's layout gives. Each table's parser is this template
// under the table's name (TableParsers.h).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/TableBlock.h"
#include "data/tables/TableRecord.h"
#include "data/tables/XBaseXMLParser.h"
#include "data/tables/xTemplateData.h"

namespace tables {

// Where the rows of one parse go. It keeps the file-order counter and the current dialogue group, which
// live as long as the parser.
class RowPlacer {
  public:
    explicit RowPlacer(const TableLayout& layout);
    // The row's position in its block, or -1 when it has none: outside the table's shape, or its group full.
    int place(AttributeReader& attributes, const BlockBase& block);

  private:
    const TableLayout& layout_;
    int counter_;
    int64_t runGroup_ = 1;
    int64_t runIndex_ = 0;
};

// Where each field of a row reads its attribute from. The rows of a table name the same attributes in the
// same order, or take turns among a few such lists (the items of each kind name their own), so the places
// found for one row serve every next one that names them alike, and a row is read without looking its
// attributes up by name.
class FieldPlaces {
  public:
    // The places found for a row that named the same attributes in the same order: for each field, the
    // index of its attribute or -1 when the row has none. Null when there are none yet.
    const std::vector<int>* find(std::span<const eng::SaxAttribute> attributes);
    // Places for the row's list of attributes, to be filled field by field, in the room of the list met
    // longest ago when all are taken.
    std::vector<int>& start(std::span<const eng::SaxAttribute> attributes);

  private:
    struct Layout {
        std::vector<std::string> names;
        std::vector<int> places;
    };
    static constexpr size_t kLayouts = 16;  // the sample item table names 16 lists
    Layout layouts_[kLayouts];
    size_t used_ = 0;  // layouts found so far, the next to replace at used_ % kLayouts
    size_t last_ = 0;  // the one the last row fitted, tried first
};

// The gap check over a table's block: -1 when the rows of each group (each run, for a table with a
// skipped position) follow each other without a hole, else the first position, within its group, that
// lies past a hole. Empty positions before the first row and after the last are no hole.
int gapCheck(const BlockBase& block, const TableLayout& layout);

}  // namespace tables

template <typename Row>
class TableXmlParser : public XBaseXMLParser {
  public:
    explicit TableXmlParser(xTemplateData& store) : store_(store), placer_(Row::kTable) {}

    int xmlErrorCheck() const {
        return Row::kTable.gapMessage.empty() ? -1 : tables::gapCheck(store_.block<Row>(), Row::kTable);
    }

    // Rows carry their values as attributes only.
    bool wantsText() const override { return false; }

    void startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) override {
        if (name == Row::kTable.listElement) {
            readListElement(attributes);
        }
        if (name != Row::kTable.rowElement || versionOnly()) {
            return;
        }
        tables::AttributeReader reader(attributes);
        const int position = placer_.place(reader, store_.block<Row>());
        if (position < 0) {
            dropRow();
            return;
        }
        auto row = std::make_unique<Row>();
        const std::vector<int>* places = places_.find(attributes);
        if (places == nullptr) {
            std::vector<int>& found = places_.start(attributes);
            tables::AttributeReader names(attributes);
            row->visitFields([&](std::string_view key, auto&) { found.push_back(names.find(key)); });
            places = &found;
        }
        // A field whose attribute is missing keeps its zero or empty text, as reading "" gives.
        const int* place = places->data();
        row->visitFields([&](std::string_view, auto& value) {
            if (const int at = *place++; at >= 0) {
                tables::readValue(value, attributes[static_cast<size_t>(at)].value);
            }
        });
        rowRead(*row);
        store_.block<Row>().put(position, std::move(row));
    }

  protected:
    // Called with each row before it is stored.
    virtual void rowRead(const Row& /*row*/) {}
    xTemplateData& store() { return store_; }

  private:
    xTemplateData& store_;
    tables::RowPlacer placer_;
    tables::FieldPlaces places_;
};
