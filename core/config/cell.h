#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace PlanTable {

/// The parts of a compound table cell such as "3000#100". They point into the text, which must outlive the Cell.
/// Empty parts count: "#60" has two, and the empty text one.
class Cell {
public:
    explicit Cell(std::string_view text, char separator = '#');

    size_t size() const { return parts_.size(); }
    auto begin() const { return parts_.begin(); }
    auto end() const { return parts_.end(); }

    /// Empty for a part that is not there.
    std::string_view Text(size_t index) const { return index < size() ? parts_[index] : std::string_view(); }

    /// 0 for a part that is not there, is no whole number or does not fit.
    int32_t Int(size_t index) const;
    int64_t Long(size_t index) const;

private:
    std::vector<std::string_view> parts_;
};

}  // namespace PlanTable
