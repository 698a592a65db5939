// Interleaved batch operands for tests: a rows by cols matrix per lane and batch, stored row- or
// column-major with a gap of unused doubles after every element, row (or column) and batch. The
// gaps hold a sentinel so a test can prove that only the lanes of the elements were written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace zintu_test {

// A NaN with a payload no arithmetic produces.
inline double sentinel() {
    const std::uint64_t bits = 0x7ff4dead0000beefULL;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

inline bool is_sentinel(double d) {
    const double s = sentinel();
    return std::memcmp(&d, &s, sizeof s) == 0;
}

// Every entry still holds the sentinel, bit for bit.
inline ::testing::AssertionResult all_sentinel(const std::vector<double>& v) {
    for (std::size_t p = 0; p < v.size(); ++p)
        if (!is_sentinel(v[p])) return ::testing::AssertionFailure() << "written at " << p;
    return ::testing::AssertionSuccess();
}

struct interleaved {
    int rows, cols, lanes, batches;
    int row_stride, col_stride, batch_stride;
    std::vector<double> data;  // gaps hold sentinel()
    std::vector<bool> used;    // positions that belong to an element lane

    interleaved(int rows_, int cols_, int lanes_, int batches_, bool row_major, int gap)
        : rows(rows_), cols(cols_), lanes(lanes_), batches(batches_) {
        // An empty dimension still gets strides of at least one element.
        const int element = lanes + gap, r = rows > 0 ? rows : 1, c = cols > 0 ? cols : 1;
        if (row_major) {
            col_stride = element;
            row_stride = c * element + gap;
            batch_stride = r * row_stride + gap;
        } else {
            row_stride = element;
            col_stride = r * element + gap;
            batch_stride = c * col_stride + gap;
        }
        const std::size_t size = std::size_t(batches) * batch_stride + lanes + gap;
        data.assign(size, sentinel());
        used.assign(size, false);
        for (int q = 0; q < batches; ++q)
            for (int i = 0; i < rows; ++i)
                for (int j = 0; j < cols; ++j)
                    for (int l = 0; l < lanes; ++l) used[index(q, i, j, l)] = true;
    }

    std::size_t index(int q, int i, int j, int l) const {
        return std::size_t(q) * batch_stride + std::size_t(i) * row_stride + std::size_t(j) * col_stride + l;
    }
    double& at(int q, int i, int j, int l) { return data[index(q, i, j, l)]; }
    double at(int q, int i, int j, int l) const { return data[index(q, i, j, l)]; }

    // Fills every element lane from `values`, cycling.
    void fill(const std::vector<double>& values) {
        std::size_t s = 0;
        for (std::size_t p = 0; p < data.size(); ++p)
            if (used[p]) data[p] = values[s++ % values.size()];
    }

    // The gaps still hold the sentinel, bit for bit.
    ::testing::AssertionResult gaps_untouched() const {
        for (std::size_t p = 0; p < data.size(); ++p)
            if (!used[p] && !is_sentinel(data[p]))
                return ::testing::AssertionFailure() << "gap at offset " << p << " was written";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace zintu_test
