// Rows written straight into the running template store, for tests that build their own small tables.
#pragma once

#include <cstdint>
#include <memory>

#include "data/tables/xTemplateData.h"

namespace testing_support {

template <typename Row>
void putRow(std::int64_t number, Row row) {
    ex_pTemplateData->block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
}
// A row of a table placed by two keys (a group and an index in it).
template <typename Row>
void putRow(std::int64_t group, std::int64_t index, Row row) {
    ex_pTemplateData->block<Row>().put(tables::positionOf(Row::kTable, group, index), std::make_unique<Row>(row));
}

}  // namespace testing_support
