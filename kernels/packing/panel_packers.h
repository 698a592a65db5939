// The packers of the operand packing dispatch (level3/frame/gemm_packing.h) that are not panel
// kernels of interleave_kernels.h: the 20-lane double packer and the 4-lane split-complex packers.
// Elements are moved bit for bit; spare lanes of a partial last panel are zero. The frame's packing
// dispatch calls them (gemm_packing.cpp); the tests call them directly.
#pragma once
#include <complex>
#include <cstdint>

namespace zintu::clag {

// W-lane packer of source columns with unit stride (the argument convention of the n_ panel
// kernels): m depth steps, n lanes lda apart, padded to depth steps and width lanes. Instances:
// W = 20, double to double, ZeroPad false and true (both write zero into the spare lanes).
template <int W, bool ZeroPad, class S, class T>
void n_interleave(std::uint64_t m, std::uint64_t n, const S* a, std::uint64_t lda, std::uint64_t depth,
                  std::uint64_t width, T* b, std::uint64_t panel_size);

}  // namespace zintu::clag

namespace zintu::matrix {

// 4-lane split packers; element (p, q) of the source at a[p + q*lda], counts and the panel size ldb
// in complex elements, b the first packed element. t_: the unit stride runs along the lanes (m
// lanes, n depth steps); n_: along the depth (m depth steps, n lanes, needs m <= lda and
// 4*m <= ldb, checked by assertion). Spare lanes of the last panel are zero. Instances: R float
// and double.
template <class R>
void t_interleave_complex(std::uint64_t m, std::uint64_t n, const std::complex<R>* a, std::uint64_t lda,
                          std::complex<R>* b, std::uint64_t ldb);
template <class R>
void n_interleave_complex(std::uint64_t m, std::uint64_t n, const std::complex<R>* a, std::uint64_t lda,
                          std::complex<R>* b, std::uint64_t ldb);

}  // namespace zintu::matrix
