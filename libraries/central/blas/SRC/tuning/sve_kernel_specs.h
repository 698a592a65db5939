// Kernel spec records of the scalable-vector kernels. Their tile height depends on the vector
// length, so the records carry no A panel width: each has a one-time start-up step that sets mr to
// 0. No tuned spec or driver reads them. Every binding unit that includes this header runs the
// guarded step (initialise_sve_kernel_specs) from its start-up initialiser and from the choice
// functions of its bindings, so a binding resolved before start-up still finds the records
// initialised; the first call does the work, once per process, whichever thread makes it.
#pragma once
#include <complex>
#include <cstdint>

#include "level3/frame/clag_spec.h"

namespace zintu::clag::spec {

inline generic_kernel_spec<__fp16> sve_hgemm_kernel_spec = {&hgemm_sve_big, 0, 24, 1, 1, 1, false, true};
inline generic_kernel_spec<float> sve_sgemm_kernel_spec = {&sgemm_sve_big, 0, 12, 1, 1, 1, false, true};
inline generic_kernel_spec<double> sve_dgemm_kernel_spec = {&dgemm_sve_big, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<float>> sve_cgemm_CC_kernel_spec = {&cgemm_sve_big_C_C, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<float>> sve_cgemm_CX_kernel_spec = {&cgemm_sve_big_C_X, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<float>> sve_cgemm_XC_kernel_spec = {&cgemm_sve_big_X_C, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<float>> sve_cgemm_XX_kernel_spec = {&cgemm_sve_big_X_X, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<double>> sve_zgemm_CC_kernel_spec = {&zgemm_sve_big_C_C, 0, 5, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<double>> sve_zgemm_CX_kernel_spec = {&zgemm_sve_big_C_X, 0, 5, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<double>> sve_zgemm_XC_kernel_spec = {&zgemm_sve_big_X_C, 0, 5, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<double>> sve_zgemm_XX_kernel_spec = {&zgemm_sve_big_X_X, 0, 5, 1, 1, 1, false, true};

// One guard word per record (bit 0: initialised), in the order above.
inline std::uint64_t sve_kernel_spec_guards[11] = {};

// The guarded one-time step, hgemm first and zgemm XX last. It touches nothing but mr and the
// guards, and queries neither the target nor the vector length. Callable from any thread at any
// time, also before this library's initialisers have run: the steps run once, under the
// thread-safe initialisation of a function-local static, and a caller returns only after them.
inline void initialise_sve_kernel_specs() {
    static const bool done = [] {
        auto once = [](std::uint64_t& guard, kernel_inttype& mr) {
            if (!(guard & 1u)) {
                guard = 1;
                mr = 0;
            }
        };
        std::uint64_t* g = sve_kernel_spec_guards;
        once(g[0], sve_hgemm_kernel_spec.mr);
        once(g[1], sve_sgemm_kernel_spec.mr);
        once(g[2], sve_dgemm_kernel_spec.mr);
        once(g[3], sve_cgemm_CC_kernel_spec.mr);
        once(g[4], sve_cgemm_CX_kernel_spec.mr);
        once(g[5], sve_cgemm_XC_kernel_spec.mr);
        once(g[6], sve_cgemm_XX_kernel_spec.mr);
        once(g[7], sve_zgemm_CC_kernel_spec.mr);
        once(g[8], sve_zgemm_CX_kernel_spec.mr);
        once(g[9], sve_zgemm_XC_kernel_spec.mr);
        once(g[10], sve_zgemm_XX_kernel_spec.mr);
        return true;
    }();
    (void)done;
}

}  // namespace zintu::clag::spec
