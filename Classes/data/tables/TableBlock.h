// The rows of one data table in the template store: a fixed number of positions, each empty or
// holding one row. Every access is bounds-checked; a position outside the block holds nothing.
#pragma once

#include <memory>
#include <vector>

namespace tables {

class BlockBase {
  public:
    explicit BlockBase(int capacity) : capacity_(capacity) {}
    virtual ~BlockBase() = default;

    int capacity() const { return capacity_; }
    virtual bool has(int position) const = 0;
    virtual void clear() = 0;

  protected:
    bool inside(int position) const { return position >= 0 && position < capacity_; }

  private:
    int capacity_;
};

template <typename Row>
class TableBlock final : public BlockBase {
  public:
    explicit TableBlock(int capacity) : BlockBase(capacity), rows_(static_cast<size_t>(capacity)) {}

    const Row* at(int position) const {
        return inside(position) ? rows_[static_cast<size_t>(position)].get() : nullptr;
    }
    Row* at(int position) { return inside(position) ? rows_[static_cast<size_t>(position)].get() : nullptr; }
    bool has(int position) const override { return at(position) != nullptr; }

    // Stores a row, replacing what was there. False (and the row discarded) outside the block.
    bool put(int position, std::unique_ptr<Row> row) {
        if (!inside(position)) {
            return false;
        }
        rows_[static_cast<size_t>(position)] = std::move(row);
        return true;
    }
    void clear() override {
        for (auto& row : rows_) {
            row.reset();
        }
    }

  private:
    std::vector<std::unique_ptr<Row>> rows_;
};

}  // namespace tables
