/* The result check of the C programs in tests/public: a wrong result is named on the standard
   error stream and counted in failures. */
#ifndef ZINTU_PUBLIC_EXPECT_H
#define ZINTU_PUBLIC_EXPECT_H
#include <stdio.h>

static int failures = 0;

static void expect(int good, const char* what) {
    if (!good) {
        fprintf(stderr, "wrong result: %s\n", what);
        ++failures;
    }
}
#endif
