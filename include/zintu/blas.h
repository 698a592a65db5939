// The classic BLAS calling convention: every argument by address, 32-bit integers, option letters
// as characters (any hidden length arguments after the regular ones are not read).
#pragma once
#include <complex>
#include <cstddef>

extern "C" {

// Support routines.
int lsame_(const char* ca, const char* cb);
float scabs1_(const float* z);
double dcabs1_(const double* z);

// The argument-error reporter (supplied by OpenBLAS; a program may define its own).
void xerbla_(const char* name, const int* info, std::size_t name_length);

}
