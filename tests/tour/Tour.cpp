#include "Tour.h"

#include <gtest/gtest.h>

#include "application/AreaScenes.h"

namespace tour {
namespace {

std::vector<Row>& registry() {
    static std::vector<Row> rows;
    return rows;
}

// The tour sees the table of scenes as the game does: every built area registered.
class AreaScenesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { registerAreaScenes(); }
};

[[maybe_unused]] ::testing::Environment* const areaScenes =
    ::testing::AddGlobalTestEnvironment(new AreaScenesEnvironment);

}  // namespace

Rows::Rows(std::vector<Row> rows) {
    for (Row& row : rows) {
        registry().push_back(std::move(row));
    }
}

const std::vector<Row>& allRows() {
    return registry();
}

}  // namespace tour
