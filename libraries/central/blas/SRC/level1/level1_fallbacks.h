// The portable AXPY and AXPBY kernels the routines choose for increments other than (1, 1). They
// belong to their routines and are defined in the routine's unit (axpy.cpp, axpby.cpp); the SIMD
// and strided kernels they complete are in kernels/level1/. SCAL's and COPY's own fallbacks are
// internal to scal.cpp and copy.cpp, the dot products' and the index search's are in dot.h and
// iamax.cpp. Used by the getters and routines of those units (through level1_routines.h) and by
// the tests.
#pragma once
#include <cstdint>

namespace zintu {

// AXPY and AXPBY: any increments but (1, 1), zeros included.
template <class T> void axpy_inc_else(std::int64_t n, T alpha, const T* x, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_inc00(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_incx0(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_incy0(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_inc_else(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_conj_inc_else(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);

}  // namespace zintu
