/* The result of the status-returning C entry points (interleaved batches, direct GEMM): 0 success,
   1 an invalid argument. Usable from C and C++. */
#ifndef ZINTU_STATUS_H
#define ZINTU_STATUS_H

typedef enum zintu_status {
    ZINTU_STATUS_OK = 0,
    ZINTU_STATUS_BAD_ARGUMENT = 1
} zintu_status;

#endif
