// The block-size override store of zintu/gemm_overrides.h: the values callers set per element
// type, which apply_overrides (level3/frame/gemm_tuning.h) writes over a tuned spec's table values.
#include <complex>

#include "zintu/gemm_overrides.h"

namespace zintu::clag {

namespace {

// Set by every setter call that passes its check, clearing an override included, and never reset
// here; while it is false, apply_overrides returns before reading any store, so the stores cost
// nothing until some override is first set.
bool use_overrides_internal = false;

// One store per element type, empty when no override is set; apply_overrides reads the two l1
// stores itself and apply_override_block_sizes the other five, each for the spec's kernel_type.
template <class T> std::optional<long> l1_cntg_override;
template <class T> std::optional<long> l1_strd_override;
template <class T> std::optional<long> l2_cntg_override;
template <class T> std::optional<long> l2_strd_override;
template <class T> std::optional<long> a_block_align;
template <class T> std::optional<long> b_block_align;
template <class T> std::optional<long> c_block_align;

// A block size of 0 or below would stop the drivers' loops from advancing: such a call is ignored.
void set_size(std::optional<long>& store, std::optional<long> value) {
    // A value of 0 or -5 returns with both the store and the flag unchanged, while an empty value
    // passes the test and clears the store.
    if (value && *value <= 0) return;
    store = value;
    use_overrides_internal = true;
}

// Unlike a block size, an alignment of 0 is accepted, and since the value is a plain long an
// alignment override can be replaced but never cleared.
void set_alignment(std::optional<long>& store, long value) {
    if (value < 0) return;
    store = value;
    use_overrides_internal = true;
}

}  // namespace

// Each setter writes only the store of its own element type T; a spec reads the stores of its
// kernel_type, so an override set for another type leaves it unchanged.
template <class T> void set_l1_cntg_override(std::optional<long> value) { set_size(l1_cntg_override<T>, value); }
template <class T> void set_l1_strd_override(std::optional<long> value) { set_size(l1_strd_override<T>, value); }
template <class T> void set_l2_cntg_override(std::optional<long> value) { set_size(l2_cntg_override<T>, value); }
template <class T> void set_l2_strd_override(std::optional<long> value) { set_size(l2_strd_override<T>, value); }
template <class T> void set_a_block_align_override(long value) { set_alignment(a_block_align<T>, value); }
template <class T> void set_b_block_align_override(long value) { set_alignment(b_block_align<T>, value); }
template <class T> void set_c_block_align_override(long value) { set_alignment(c_block_align<T>, value); }

// The getters return the stored optional by value; an empty result leaves the spec's table value
// in place.
template <class T> std::optional<long> get_l1_cntg_override() { return l1_cntg_override<T>; }
template <class T> std::optional<long> get_l1_strd_override() { return l1_strd_override<T>; }
template <class T> std::optional<long> get_l2_cntg_override() { return l2_cntg_override<T>; }
template <class T> std::optional<long> get_l2_strd_override() { return l2_strd_override<T>; }
template <class T> std::optional<long> get_a_block_align_override() { return a_block_align<T>; }
template <class T> std::optional<long> get_b_block_align_override() { return b_block_align<T>; }
template <class T> std::optional<long> get_c_block_align_override() { return c_block_align<T>; }

bool use_overrides() { return use_overrides_internal; }

// The templates are defined only in this file, so a caller links just against the types
// instantiated below; a new element type needs its own line.
#define ZINTU_OVERRIDE_INSTANCES(T)                                         \
    template void set_l1_cntg_override<T>(std::optional<long>);             \
    template void set_l1_strd_override<T>(std::optional<long>);             \
    template void set_l2_cntg_override<T>(std::optional<long>);             \
    template void set_l2_strd_override<T>(std::optional<long>);             \
    template void set_a_block_align_override<T>(long);                      \
    template void set_b_block_align_override<T>(long);                      \
    template void set_c_block_align_override<T>(long);                      \
    template std::optional<long> get_l1_cntg_override<T>();                 \
    template std::optional<long> get_l1_strd_override<T>();                 \
    template std::optional<long> get_l2_cntg_override<T>();                 \
    template std::optional<long> get_l2_strd_override<T>();                 \
    template std::optional<long> get_a_block_align_override<T>();           \
    template std::optional<long> get_b_block_align_override<T>();           \
    template std::optional<long> get_c_block_align_override<T>();
ZINTU_OVERRIDE_INSTANCES(__fp16)
ZINTU_OVERRIDE_INSTANCES(float)
ZINTU_OVERRIDE_INSTANCES(double)
ZINTU_OVERRIDE_INSTANCES(std::complex<float>)
ZINTU_OVERRIDE_INSTANCES(std::complex<double>)
#undef ZINTU_OVERRIDE_INSTANCES

}  // namespace zintu::clag
