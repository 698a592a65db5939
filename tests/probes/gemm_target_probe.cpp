// Runs a few matrix multiplies through the entry points and prints, per product, a hash of the
// result bits; then "within_tolerance yes" when every random-data product is within rounding
// tolerance of the reference routine.
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bits_hash.h"
#include "reference_twins.h"
#include "zintu/forwarders.h"

namespace {

bool all_within = true;

template <class T>
std::uint64_t hash_bits(const std::vector<T>& v) {
    zintu_test::bits_hash h;
    h.mix(v);
    return h.value();
}

template <class T>
void product(const char* name, int m, int n, int k, bool integer) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> real(-1, 1);
    std::uniform_int_distribution<int> whole(-4, 4);
    auto fill = [&](std::size_t count) {
        std::vector<T> v(count);
        for (auto& x : v) x = integer ? T(whole(gen)) : T(real(gen));
        return v;
    };
    const auto a = fill(std::size_t(m) * k), b = fill(std::size_t(k) * n);
    auto c = fill(std::size_t(m) * n), want = c;
    const T alpha = T(1.5), beta = T(0.5);
    const char nn = 'N';
    ::gemm<T>(&nn, &nn, &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta, c.data(), &m);
    ::gemm_reference<T>(&nn, &nn, &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta, want.data(), &m);
    const double tol = 16.0 * std::numeric_limits<T>::epsilon() * k;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (!(std::abs(double(c[i]) - double(want[i])) <= tol)) all_within = false;
    std::printf("%s %016llx\n", name, (unsigned long long)hash_bits(c));
}

}  // namespace

int main() {
    product<double>("dgemm_integer", 40, 9, 700, true);
    product<double>("dgemm_random", 40, 9, 700, false);
    product<float>("sgemm_integer", 30, 9, 1400, true);
    // m*n*k above the small path's NN cube, so the packed driver and its depth blocks take it.
    product<float>("sgemm_random", 120, 100, 1400, false);
    std::printf("within_tolerance %s\n", all_within ? "yes" : "no");
    return 0;
}
