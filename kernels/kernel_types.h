// `kernel_inttype`: the signed 64-bit type of every size, stride, count and offset a kernel takes.
// Every kernel header that needs it includes this one (vector_ops.h, small/small_kernels.h,
// unrolled/unrolled_kernels.h), and the frame receives it through them.
#pragma once
#include <cstdint>

using kernel_inttype = std::int64_t;
