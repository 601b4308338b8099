// The one parser of the row tables: it reads a row element into its record by the record's list of
// fields and stores it at the position its table's layout gives. Each table's parser is this template
// under the table's name (TableParsers.h).
#pragma once

#include <memory>
#include <span>
#include <string_view>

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
        row->visitFields([&](std::string_view key, auto& field) { tables::readValue(field, reader.value(key)); });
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
};
