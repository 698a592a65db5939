// banded_matrix_base: the one view of a band matrix M (M is the stored band matrix or its
// transpose) held in the classic band array, used by GBMV, TBMV (inside its triangular views) and
// SBMV/HBMV. The ten words of a matrix view (data and origin the first element of the array,
// sizes rows by cols, offsets 0), then the band's shape. Element M(r, c) inside the band lies at
//   not transposed: origin + c*col_stride + (superdiagonals + r - c)*row_stride,
//   transposed:     origin + r*row_stride + (subdiagonals + c - r)*col_stride;
// band_step is the distance between M(r, c) and M(r + 1, c) in the array (the row stride, or the
// row stride minus the column stride for a transposed view). The band routines walk M by columns:
// column c holds the rows max(0, c - superdiagonals) .. min(rows - 1, c + subdiagonals), band_step
// apart (for_each_band_column).
#pragma once
#include <algorithm>
#include <cstdint>

#include "views/clag_matrix.h"
#include "views/structured_views.h"

namespace zintu::clag {

template <class T>
struct banded_matrix_base : matrix_base<T> {
    std::int64_t subdiagonals;
    std::int64_t superdiagonals;
    std::int64_t band_step;
    bool transposed;

    // The stored element M(r, c) of the band (r, c inside it).
    T* address(std::int64_t r, std::int64_t c) const {
        return transposed ? this->origin + r * this->row_stride + (subdiagonals + c - r) * this->col_stride
                          : this->origin + c * this->col_stride + (superdiagonals + r - c) * this->row_stride;
    }

    // Calls f(c, first, count) for the columns c of M, in ascending order, whose band part (rows
    // first .. first + count - 1, band_step apart from address(first, c)) is not empty.
    template <class F>
    [[gnu::always_inline]] void for_each_band_column(F&& f) const {
        const std::int64_t rows = this->rows, sub = subdiagonals, super = superdiagonals;
        const std::int64_t last = std::min(this->cols - 1, rows + super - 1);
        for (std::int64_t c = 0; c <= last; ++c) {
            const std::int64_t first = std::max<std::int64_t>(0, c - super);
            const std::int64_t end = std::min(rows - 1, c + sub);
            if (end < first) continue;
            f(c, first, end - first + 1);
        }
    }

    // The view of the transpose: the view rule of transposed_view (sizes, strides, offsets and
    // totals exchanged), diagonal counts exchanged, band_step and flag updated.
    banded_matrix_base transpose() const {
        banded_matrix_base t = transposed_view(*this);
        t.subdiagonals = superdiagonals;
        t.superdiagonals = subdiagonals;
        t.transposed = !transposed;
        t.band_step = t.transposed ? t.row_stride - t.col_stride : t.row_stride;
        return t;
    }
};

// The whole m by n band matrix with kl sub- and ku super-diagonals stored in a (leading dimension
// lda), as stored.
template <class T>
banded_matrix_base<T> make_banded_matrix(T* a, std::int64_t m, std::int64_t n, std::int64_t kl, std::int64_t ku,
                                         std::int64_t lda) {
    auto v = make_whole_view<banded_matrix_base<T>>(a, m, n, 1, lda);
    v.subdiagonals = kl;
    v.superdiagonals = ku;
    v.band_step = 1;
    v.transposed = false;
    return v;
}

// The square n by n one.
template <class T>
banded_matrix_base<T> make_banded_matrix(T* a, std::int64_t n, std::int64_t kl, std::int64_t ku, std::int64_t lda) {
    return make_banded_matrix(a, n, n, kl, ku, lda);
}

}  // namespace zintu::clag
