// The small-GEMM framework of the single-precision route: the driver that cuts a product into
// whole register blocks and remainders, the register-block loop over cache blocks, the loop-order
// arithmetic and the kernel getter bound at start-up (the group gemm_spec_chooser). Used by the
// generic and braxen single-precision routes.
#include <algorithm>
#include <type_traits>

#include "level3/small/gemm_small.h"
#include "infrastructure/ifunc_bind.h"

namespace zintu::gemm {

namespace {

// Positions along m, n and k of the loop position (x, y, z) under an order; false for an order
// outside the six.
bool positions(l_order_t order, kernel_inttype x, kernel_inttype y, kernel_inttype z, kernel_inttype& i,
               kernel_inttype& j, kernel_inttype& p) {
    switch (order) {
        case order_nmk:
            j = x, i = y, p = z;
            return true;
        case order_mnk:
            i = x, j = y, p = z;
            return true;
        case order_nkm:
            j = x, p = y, i = z;
            return true;
        case order_knm:
            p = x, j = y, i = z;
            return true;
        case order_mkn:
            i = x, p = y, j = z;
            return true;
        case order_kmn:
            p = x, i = y, j = z;
            return true;
    }
    return false;
}

// row + ld * column of a matrix whose rows run along `row_of` and columns along `col_of`.
template <int Row, int Col>
kernel_inttype offset(l_order_t order, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z) {
    kernel_inttype pos[3];  // m, n, k
    if (!positions(order, x, y, z, pos[0], pos[1], pos[2])) return 0;
    return pos[Row] + ld * pos[Col];
}

constexpr int along_m = 0, along_n = 1, along_k = 2;

}  // namespace

// The kernel getter of the decided target: braxen's (its own table, with the same contents), the
// generic one for every other target.
constexpr zintu::bind::binding<&zintu::bind::choose<
    zintu::bind::variant<clag::spec::generic_aarch64_machine_spec, &get_kernel_generic<float>>,
    zintu::bind::variant<clag::spec::braxen_machine_spec, &get_kernel_braxen<float>>>>
    get_kernel_float_fptr{};
ZINTU_BIND_AT_STARTUP(get_kernel_float_fptr);

template <>
kfunc_t<float>* get_kernel<float>(trans_t trans, l_order_t order, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                                  float alpha, float beta) {
    return get_kernel_float_fptr(trans, order, m, n, k, alpha, beta);
}

kernel_inttype get_Cij(l_order_t order, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z) {
    return offset<along_m, along_n>(order, ld, x, y, z);
}
kernel_inttype offset_notrans_a(l_order_t o, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z) {
    return offset<along_m, along_k>(o, ld, x, y, z);
}
kernel_inttype offset_trans_a(l_order_t o, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z) {
    return offset<along_k, along_m>(o, ld, x, y, z);
}
kernel_inttype offset_notrans_b(l_order_t o, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z) {
    return offset<along_k, along_n>(o, ld, x, y, z);
}
kernel_inttype offset_trans_b(l_order_t o, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z) {
    return offset<along_n, along_k>(o, ld, x, y, z);
}

template <class FloatType>
void gemm_small(kernel_inttype m, kernel_inttype n, kernel_inttype k, FloatType alpha, const FloatType* A,
                kernel_inttype lda, const FloatType* B, kernel_inttype ldb, FloatType* C, kernel_inttype ldc,
                FloatType beta, const gemm_small_options<FloatType>& options) {
    const kernel_inttype c2 = options.get_c2_block();
    const kernel_inttype c3 = options.get_c3_block();

    // (dim1, dim2, dim3) out of (m, n, k) by the order; k_is: which loop dimension is k (1..3).
    const kernel_inttype sizes[3] = {m, n, k};
    const kernel_inttype rblocks[3] = {options.rblock_m, options.rblock_n, options.rblock_k};
    kernel_inttype loop_dim_of[3];  // the loop dimension (0 dim1, 1 dim2, 2 dim3) of m, n and k
    if (!positions(options.order, 0, 1, 2, loop_dim_of[0], loop_dim_of[1], loop_dim_of[2])) ZINTU_ASSERT(0);
    int pick[3];  // which of m, n, k each loop dimension is
    for (int d = 0; d < 3; ++d) pick[loop_dim_of[d]] = d;
    const kernel_inttype dim1 = sizes[pick[0]], dim2 = sizes[pick[1]], dim3 = sizes[pick[2]];
    const kernel_inttype rb_dim1 = rblocks[pick[0]], rb_dim2 = rblocks[pick[1]], rb_dim3 = rblocks[pick[2]];
    const int k_is = pick[0] == 2 ? 1 : pick[1] == 2 ? 2 : 3;
    ZINTU_ASSERT(dim1 % rb_dim1 == 0);
    ZINTU_ASSERT(dim2 % rb_dim2 == 0);
    ZINTU_ASSERT(dim3 % rb_dim3 == 0);

    const kernel_inttype blk2 = std::max(c2 - c2 % rb_dim2, rb_dim2);
    const kernel_inttype blk3 = std::max(c3 - c3 % rb_dim3, rb_dim3);
    if (dim3 < 1) return;

    // The lookup depends only on whether the step is the first along k (the caller's beta) or a
    // later one (beta 1), so each of the two is looked up once, when first needed.
    kfunc_t<FloatType>* kernels[2] = {nullptr, nullptr};
    auto kernel_for = [&](bool later) {
        kfunc_t<FloatType>*& kernel = kernels[later];
        if (!kernel) {
            kernel = get_kernel<FloatType>(options.trans, options.order, options.rblock_m, options.rblock_n,
                                           options.rblock_k, alpha, later ? FloatType(1) : beta);
            ZINTU_ASSERT(kernel != nullptr);
        }
        return kernel;
    };

    // The offset functions are linear in the loop position: one call per position component
    // gives their steps, and the loops below walk the operands by those steps.
    struct walk {
        kernel_inttype base, dx, dy, dz;
        kernel_inttype at(kernel_inttype x, kernel_inttype y, kernel_inttype z) const {
            return base + x * dx + y * dy + z * dz;
        }
    };
    auto walk_of = [&](auto&& offset, kernel_inttype ld) {
        const kernel_inttype base = offset(options.order, ld, 0, 0, 0);
        return walk{base, offset(options.order, ld, 1, 0, 0) - base, offset(options.order, ld, 0, 1, 0) - base,
                    offset(options.order, ld, 0, 0, 1) - base};
    };
    const walk wa = walk_of(options.a_offset, lda), wb = walk_of(options.b_offset, ldb), wc = walk_of(get_Cij, ldc);

    // When k is dim3 (orders 0 and 1) the kernel is the same for a whole depth block.
    auto loops = [&](auto k_is_dim3) {
        for (kernel_inttype z0 = 0; z0 < dim3; z0 += blk3) {
            const kernel_inttype zb = std::min(dim3 - z0, blk3);
            kfunc_t<FloatType>* const block_kernel = k_is_dim3 ? kernel_for(z0 != 0) : nullptr;
            const FloatType block_beta = z0 != 0 ? FloatType(1) : beta;
            for (kernel_inttype y0 = 0; y0 < dim2; y0 += blk2) {
                const kernel_inttype yb = std::min(dim2 - y0, blk2);
                for (kernel_inttype x0 = 0; x0 < dim1; x0 += rb_dim1) {
                    const FloatType* a = A + wa.at(x0, y0, z0);
                    const FloatType* b = B + wb.at(x0, y0, z0);
                    FloatType* c = C + wc.at(x0, y0, z0);
                    const kernel_inttype a_step = rb_dim2 * wa.dy, b_step = rb_dim2 * wb.dy, c_step = rb_dim2 * wc.dy;
                    for (kernel_inttype y1 = 0; y1 < yb; y1 += rb_dim2, a += a_step, b += b_step, c += c_step) {
                        if constexpr (k_is_dim3) {
                            block_kernel(zb, a, lda, b, ldb, c, ldc, alpha, block_beta);
                        } else {
                            const bool later = (k_is == 1 ? x0 : y0 + y1) != 0;
                            kernel_for(later)(zb, a, lda, b, ldb, c, ldc, alpha, later ? FloatType(1) : beta);
                        }
                    }
                }
            }
        }
    };
    if (k_is == 3)
        loops(std::true_type{});
    else
        loops(std::false_type{});
}

template <class FloatType>
void gemm_small_driver(int, int, kernel_inttype m, kernel_inttype n, kernel_inttype k, FloatType alpha,
                       const FloatType* A, kernel_inttype lda, const FloatType* B, kernel_inttype ldb, FloatType beta,
                       FloatType* C, kernel_inttype ldc, const gemm_small_options<FloatType>& options) {
    // Whatever thread count the options answer, the product is computed here, on the calling thread.
    (void)options.get_num_threads(m, n, k);
    if (n < 1 || m < 1 || k < 1) return;

    // Each dimension: whole register blocks first, then the remainder.
    auto step = [](kernel_inttype d, kernel_inttype r) { return std::max(d - d % r, d % r); };
    const kernel_inttype step_m = step(m, options.rblock_m), step_n = step(n, options.rblock_n),
                         step_k = step(k, options.rblock_k);
    for (kernel_inttype j = 0; j < n; j += step_n) {
        const kernel_inttype nb = std::min(n - j, step_n);
        for (kernel_inttype i = 0; i < m; i += step_m) {
            const kernel_inttype mb = std::min(m - i, step_m);
            for (kernel_inttype p = 0; p < k; p += step_k) {
                const kernel_inttype kb = std::min(k - p, step_k);
                const FloatType* a = A + options.a_offset(order_mnk, lda, i, j, p);
                const FloatType* b = B + options.b_offset(order_mnk, ldb, i, j, p);
                FloatType* c = C + get_Cij(order_mnk, ldc, i, j, p);
                const FloatType beta_here = p == 0 ? beta : FloatType(1);
                if (mb % options.rblock_m == 0 && nb % options.rblock_n == 0 && kb % options.rblock_k == 0)
                    gemm_small<FloatType>(mb, nb, kb, alpha, a, lda, b, ldb, c, ldc, beta_here, options);
                else
                    options.unrolled(mb, nb, kb, alpha, a, lda, b, ldb, beta_here, c, ldc);
            }
        }
    }
}

template void gemm_small<float>(kernel_inttype, kernel_inttype, kernel_inttype, float, const float*, kernel_inttype,
                                const float*, kernel_inttype, float*, kernel_inttype, float,
                                const gemm_small_options<float>&);
template void gemm_small_driver<float>(int, int, kernel_inttype, kernel_inttype, kernel_inttype, float, const float*,
                                       kernel_inttype, const float*, kernel_inttype, float, float*, kernel_inttype,
                                       const gemm_small_options<float>&);

}  // namespace zintu::gemm
