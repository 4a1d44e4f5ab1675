#pragma once
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace tavimo {

// A rectangular 2D array: dimension 0 is the row, dimension 1 the column.
// Elements are stored row by row.
template <typename T>
class Grid2D {
public:
    Grid2D() = default;
    Grid2D(std::size_t rows, std::size_t cols) : rows_(rows), cols_(cols), cells_(rows * cols) {}

    // Row by row; every row must have the same length.
    Grid2D(std::initializer_list<std::initializer_list<T>> rows) : rows_(rows.size()) {
        cols_ = rows_ == 0 ? 0 : rows.begin()->size();
        cells_.reserve(rows_ * cols_);
        for (const auto& row : rows) {
            if (row.size() != cols_) throw std::invalid_argument("Grid2D rows differ in length");
            cells_.insert(cells_.end(), row.begin(), row.end());
        }
    }

    std::size_t Rows() const { return rows_; }
    std::size_t Cols() const { return cols_; }

    typename std::vector<T>::reference operator()(std::size_t i, std::size_t j) { return cells_[i * cols_ + j]; }
    typename std::vector<T>::const_reference operator()(std::size_t i, std::size_t j) const {
        return cells_[i * cols_ + j];
    }

    bool operator==(const Grid2D&) const = default;

private:
    std::size_t rows_ = 0;
    std::size_t cols_ = 0;
    std::vector<T> cells_;
};

}  // namespace tavimo
