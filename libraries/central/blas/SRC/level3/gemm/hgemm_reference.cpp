// hgemm_reference_, the half-precision reference matrix multiply, exported for callers and tests
// that compare HGEMM against it: the classic untuned loops on half data. Every
// multiplication and addition is done in single precision on widened values, and every value it
// stores (an element of C, the scaled multiplier, the running sum) is rounded to half at once.
// transa "N" takes the column form (one rank-1 update per depth step, a zero multiplier skips its
// step), "T" or "C" the dot form (a half running sum per element of C).
#include <cstdint>
#include <cstring>

#include "argument_check.h"
#include "option_letters.h"
#include "zintu/blas.h"
#include "zintu/config.h"

namespace {

using half = __fp16;

half round_half(float v) { return half(v); }

}  // namespace

extern "C" int hgemm_reference_(const char* transa, const char* transb, const int* m_, const int* n_, const int* k_,
                                const half* alpha_, const half* a, const int* lda_, const half* b, const int* ldb_,
                                const half* beta_, half* c, const int* ldc_) {
    const bool nota = zintu::option_is_one_of(transa, "N"), notb = zintu::option_is_one_of(transb, "N");
    const int m = *m_, n = *n_, k = *k_, lda = *lda_, ldb = *ldb_, ldc = *ldc_;
    const int nrowa = nota ? m : k, nrowb = notb ? k : n;
    static constexpr zintu::routine_name name = zintu::routine_name::of<half>("GEMM ");
    int info = 0;
    if (!nota && !zintu::option_is_one_of(transa, "C", "T")) info = 1;
    else if (!notb && !zintu::option_is_one_of(transb, "C", "T")) info = 2;
    else if (m < 0) info = 3;
    else if (n < 0) info = 4;
    else if (k < 0) info = 5;
    else if (lda < zintu_max(1, nrowa)) info = 8;
    else if (ldb < zintu_max(1, nrowb)) info = 10;
    else if (ldc < zintu_max(1, m)) info = 13;
    if (info != 0) {
        zintu::argument_error(name.text, info);
        return 0;
    }
    if (m == 0 || n == 0) return 0;

    const float alpha = float(*alpha_), beta = float(*beta_);
    // Offsets of 64 bits: matrices beyond 2^31 - 1 elements are addressed correctly.
    auto A = [&](std::int64_t i, std::int64_t j) { return float(a[i + j * std::int64_t(lda)]); };
    auto B = [&](std::int64_t i, std::int64_t j) { return float(b[i + j * std::int64_t(ldb)]); };
    auto C = [&](std::int64_t i, std::int64_t j) -> half& { return c[i + j * std::int64_t(ldc)]; };
    auto clear_column = [&](std::int64_t j) { std::memset(&C(0, j), 0, sizeof(half) * std::size_t(m)); };
    auto scale_column = [&](std::int64_t j) {
        for (std::int64_t i = 0; i < m; ++i) C(i, j) = round_half(beta * float(C(i, j)));
    };

    if (alpha == 0.0f) {
        if (beta == 1.0f) return 0;
        for (std::int64_t j = 0; j < n; ++j) beta == 0.0f ? clear_column(j) : scale_column(j);
        return 0;
    }
    if (k == 0 && beta == 1.0f) return 0;

    for (std::int64_t j = 0; j < n; ++j) {
        if (nota) {
            if (beta == 0.0f) clear_column(j);
            else if (beta != 1.0f) scale_column(j);
            for (std::int64_t l = 0; l < k; ++l) {
                const float bl = notb ? B(l, j) : B(j, l);
                if (bl == 0.0f) continue;
                const float temp = float(round_half(alpha * bl));
                for (std::int64_t i = 0; i < m; ++i) C(i, j) = round_half(float(C(i, j)) + A(i, l) * temp);
            }
        } else {
            for (std::int64_t i = 0; i < m; ++i) {
                half temp = half(0.0f);
                for (std::int64_t l = 0; l < k; ++l)
                    temp = round_half(float(temp) + A(l, i) * (notb ? B(l, j) : B(j, l)));
                C(i, j) = beta == 0.0f ? round_half(alpha * float(temp))
                                       : round_half(alpha * float(temp) + beta * float(C(i, j)));
            }
        }
    }
    return 0;
}
