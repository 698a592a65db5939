// The support entry points of the classic interface: lsame_, the case-insensitive test of an
// option letter (the argument checks call it through option_letters.h), and scabs1_ and dcabs1_,
// |Re z| + |Im z| of a complex element, for callers of the classic interface.
#include <cmath>

#include "zintu/blas.h"

extern "C" {

// Case-insensitive comparison of two option letters. Every byte above 0x60 is lowered by 0x20,
// without branches or locale.
int lsame_(const char* ca, const char* cb) {
    unsigned a = static_cast<unsigned char>(*ca);
    unsigned b = static_cast<unsigned char>(*cb);
    a -= (a > 0x60u) * 0x20u;
    b -= (b > 0x60u) * 0x20u;
    return a == b;
}

float scabs1_(const float* z) { return std::fabs(z[0]) + std::fabs(z[1]); }
double dcabs1_(const double* z) { return std::fabs(z[0]) + std::fabs(z[1]); }

}
