// The strategy chain of the level-3 problem descriptions: an ordered list of strategies per element
// type and problem kind, each of which looks at the description and either declines or computes
// the whole product; the first that accepts ends the call. The chain is zintu::clag::gemm over a
// problem description (one of the library's four functions called gemm: not the front end
// zintu::clag::gemm of gemm_frontend.h, the typed forwarder ::gemm or the direct
// zintu::clag::direct::gemm).
//
// The family that owns a problem kind writes its list, strategies<T, kind>: GEMM in gemm_chain.h,
// SYMM in symm_frontend_impl.h. Here are the strategies the lists share: set-or-scale, which every
// list starts with, and gemm_ref and gemm_backstop, which stand behind the large driver
// (gemm_large.h) and are never consulted.
//
// Every strategy has its acceptance rule (accepts) and its work (the call operator; one that
// returns bool may still decline).
#pragma once
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "level3/frame/clag_spec.h"
#include "level3/frame/kernel_exec.h"
#include "views/clag_matrix.h"
#include "zintu_assert.h"

namespace zintu::clag {

// k = 0 or alpha = 0: C := beta*C, nothing multiplied (beta 0 sets C to +0 without reading it,
// beta 1 leaves it alone). The first strategy of every list; HGEMM and HEMM, which run no chain,
// take the same step first.
struct blas3_set_or_scale {
    template <class Ctx>
    static bool accepts(const Ctx& p) {
        return p.k == 0 || is_zero(p.alpha);
    }

    template <class Ctx>
    void operator()(const Ctx& p) const {
        using T = typename Ctx::element_type;
        if (p.m == 0 || p.n == 0) return;
        const general_view<T> c = make_general_matrix(p.C.data, p.m, p.n, p.C.row_stride, p.C.col_stride);
        if (is_zero(p.beta)) detail::set_block(c, T(0));
        else if (!is_one(p.beta)) detail::scale_block(c, p.beta);
    }
};

// The members of a list behind the large driver gemm_large<true>, which accepts every description:
// they are never consulted, decline everything and compute nothing. gemm_ref ends the GEMM and the
// SYMM lists, gemm_backstop the GEMM list.
struct gemm_ref {
    template <class Ctx>
    static bool accepts(const Ctx&) {
        return false;
    }
    template <class Ctx>
    void operator()(const Ctx&) const {}
};
struct gemm_backstop : gemm_ref {};

// The list of element type T and problem kind P: a constant tuple of strategy objects, value,
// specialised by the family of the kind.
template <class T, spec::problem_type P>
struct strategies;

namespace detail {
template <class S, class Ctx>
bool try_strategy(const S& s, const Ctx& p) {
    if (!S::accepts(p)) return false;
    if constexpr (std::is_same_v<decltype(s(p)), bool>) {
        return s(p);
    } else {
        s(p);
        return true;
    }
}
}  // namespace detail

// The position of strategy S in a chain.
template <class S, class... L>
constexpr std::size_t strategy_index(const std::tuple<L...>*) {
    constexpr bool hits[] = {std::is_same_v<S, L>...};
    for (std::size_t i = 0; i < sizeof...(L); ++i)
        if (hits[i]) return i;
    return sizeof...(L);
}

// The chain (zintu::clag::gemm over a problem description; the front end of the same name takes the
// classic arguments): runs the strategies of the element type and problem kind in order until one
// accepts.
template <class T, spec::problem_type P, class MS>
void gemm(const spec::problem_context<T, P, MS>& p) {
    const bool done =
        std::apply([&](const auto&... s) { return (detail::try_strategy(s, p) || ...); }, strategies<T, P>::value);
    ZINTU_ASSERT(done);
}

}  // namespace zintu::clag
