// Processor identification, the target decision and the start-up bindings.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "extra/machine_details.h"
#include "subprocess.h"
#include "zintu/machine.h"
#include "zintu/platform.h"

using namespace zintu::machine;
using zintu_test::run_process;
using zintu_test::test_program;

namespace {

// Collects the indices of the set flags among the first 32, in ascending order, so that the tests
// compare bit lists rather than names.
std::vector<int> set_bits(const cpu_feature_set& s) {
    std::vector<int> bits;
    for (int i = 0; i < 32; ++i)
        if (s.flags[i]) bits.push_back(i);
    return bits;
}

// Names are case-sensitive and split only on spaces. "SVE" matches nothing, and "fp,asimd" and
// "fp\tasimd" each stay one unknown token. Repeated and trailing spaces are skipped, and unknown
// names are dropped while known ones still count. The bits come out in index order whatever the
// order of the text, so "sve  fp " gives 0 and 22.
TEST(FeatureList, ParsesBlankSeparatedNames) {
    struct row {
        const char* text;
        std::vector<int> bits;
    } rows[] = {
        {"", {}},
        {"sve  fp ", {0, 22}},
        {"SVE", {}},
        {"fp,asimd", {}},
        {"fp\tasimd", {}},
        {"fp asimd evtstrm", {0, 1, 2}},
        {"pacg paca fphp asimdhp", {9, 10, 30, 31}},
        {"unknown sha512", {21}},
    };
    for (const auto& r : rows) {
        // The second argument only ends up as the set's source.
        const auto set = detail::parse_features_from_string(r.text, "environment");
        EXPECT_STREQ(set.source, "environment");
        EXPECT_EQ(set_bits(set), r.bits) << "text '" << r.text << "'";
    }
}

TEST(FeatureList, PrecedenceOfSources) {
    cpuinfo file;
    file.feature_set = detail::parse_features_from_string("fp asimd", "/proc/cpuinfo");
    // Bit 40 is set too, but set_bits reads only bits below 32, so it can never appear in the
    // expected lists.
    const unsigned long hwcap = (1ul << 0) | (1ul << 1) | (1ul << 22) | (1ul << 40);

    // An environment string wins whenever it is present, even when empty: here it yields an empty
    // set from the environment, ahead of a nonzero capability word.
    auto env_empty = detail::select_features("", hwcap, file);
    EXPECT_STREQ(env_empty.source, "environment");
    EXPECT_TRUE(set_bits(env_empty).empty());

    // With no environment string, a nonzero capability word comes next and gives bits 0, 1 and 22.
    auto from_hwcap = detail::select_features(nullptr, hwcap, file);
    EXPECT_STREQ(from_hwcap.source, "getauxval(AT_HWCAP)");
    EXPECT_EQ(set_bits(from_hwcap), (std::vector<int>{0, 1, 22}));

    // A zero capability word falls back to the processor file's own set.
    auto from_file = detail::select_features(nullptr, 0, file);
    EXPECT_STREQ(from_file.source, "/proc/cpuinfo");
    EXPECT_EQ(set_bits(from_file), (std::vector<int>{0, 1}));

    // When none of the three sources gives anything, the source is null.
    auto nothing = detail::select_features(nullptr, 0, cpuinfo{});
    EXPECT_EQ(nothing.source, nullptr);
}

// The first three blocks describe one core and the last block describes another, with different
// values in every field, so the tests can tell which block supplied each value.
constexpr const char* four_cores =
    "processor\t: 0\nBogoMIPS\t: 50.00\nFeatures\t: fp asimd evtstrm\nCPU implementer\t: 0x48\n"
    "CPU architecture: 8\nCPU variant\t: 0x1\nCPU part\t: 0xd01\nCPU revision\t: 0\n\n"
    "processor\t: 1\nCPU implementer\t: 0x48\nCPU part\t: 0xd01\n\n"
    "processor\t: 2\nCPU implementer\t: 0x48\nCPU part\t: 0xd01\n\n"
    "processor\t: 3\nFeatures\t: fp asimd sve\nCPU implementer\t: 0x41\nCPU variant\t: 0x3\n"
    "CPU part\t: 0xd0c\nCPU revision\t: 1\n\n";

TEST(CpuInfo, LastProcessorBlockWins) {
    std::istringstream in(four_cores);
    // The identity fields come from the last block: implementer 0x41 is 65, part 0xd0c is 3340,
    // variant 3 and revision 1. Its Features line gives bits 0, 1 and 22. The count of 4 comes
    // from the four processor lines.
    const cpuinfo c = detail::parse_cpuinfo_stream(in);
    EXPECT_EQ(c.num_processors, 4);
    EXPECT_EQ(c.implementer, 65);
    EXPECT_EQ(c.variant, 3);
    EXPECT_EQ(c.part, 3340);
    EXPECT_EQ(c.revision, 1);
    EXPECT_STREQ(c.feature_set.source, "/proc/cpuinfo");
    EXPECT_EQ(set_bits(c.feature_set), (std::vector<int>{0, 1, 22}));
}

// Numbers are read with their base prefix, so "017" reads as octal 15, and text that is not a
// number gives 0. A line counts as a key line only when it starts with the key, has a colon with a
// value after it, and the key does not occur again later on the line.
TEST(CpuInfo, ValueForms) {
    struct row {
        const char* text;
        std::int32_t part;
    } rows[] = {
        {"processor\t: 0\nCPU part\t: 017\n", 15},
        {"processor\t: 0\nCPU part\t: abc\n", 0},
        {"processor\t: 0\nCPU part\t: 42\n", 42},
        {"processor\t: 0\nCPU part\t:\n", 0},          // colon ends the line: no value
        {"processor\t: 0\nCPU part\t 77\n", 0},        // no colon: no value
        {"processor\t: 0\nCPU part\t: 0x10 CPU part\n", 0},  // key occurs again: not a key line
        {"processor\t: 0\n  CPU part\t: 5\n", 0},      // key not at the start
    };
    for (const auto& r : rows) {
        std::istringstream in(r.text);
        EXPECT_EQ(detail::parse_cpuinfo_stream(in).part, r.part) << r.text;
    }
    // A Features line with no value still marks the file as the source, with an empty set.
    std::istringstream no_features("processor : 0\nFeatures\t:\n");
    const cpuinfo c = detail::parse_cpuinfo_stream(no_features);
    EXPECT_STREQ(c.feature_set.source, "/proc/cpuinfo");
    EXPECT_TRUE(set_bits(c.feature_set).empty());
}

TEST(CpuInfo, QueriesAnswerTheSameRecordAndAreThreadSafe) {
    // The first query fixes the record. Setting ZINTU_FEATURES afterwards must not change what any
    // later call answers.
    const cpu_feature_set first = get_cpu_features();
    setenv("ZINTU_FEATURES", "aes", 1);
    std::vector<std::thread> threads;
    std::vector<std::string> names(8);
    // Eight threads query at once, and all must get the same text.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&names, t] { names[t] = get_cpu_features_str(); });
    for (auto& t : threads) t.join();
    unsetenv("ZINTU_FEATURES");
    for (const auto& n : names) EXPECT_EQ(n, names[0]);
    EXPECT_EQ(set_bits(get_cpu_features()), set_bits(first));
    EXPECT_NE(get_hostname(), nullptr);
    // The host name is kept once, so each call returns the same pointer.
    EXPECT_EQ(get_hostname(), get_hostname());
}

// --- The decision, run in fresh processes -------------------------------------------------------

// Each test process writes its own copy: ctest runs the rows of this table in parallel processes.
std::string write_cpuinfo(const std::string& name, const std::string& text) {
    // The process id in the name keeps parallel test processes from writing over one another's
    // files.
    const std::string path = testing::TempDir() + name + "." + std::to_string(getpid());
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned.
    std::ofstream(path) << text;
    return path;
}

std::string cortex_a76_file() {
    return write_cpuinfo("cpuinfo_a76", "processor\t: 0\nCPU implementer\t: 0x41\nCPU part\t: 0xd0b\n");
}
std::string tevane_file() {
    return write_cpuinfo("cpuinfo_m4", four_cores);
}
std::string other_arm_file() {  // an Arm core that is not a tevane_m4
    return write_cpuinfo("cpuinfo_a57", "processor\t: 0\nCPU implementer\t: 0x41\nCPU part\t: 0xd07\n");
}
std::string foreign_m4_file() {  // part 0xd0c but another implementer
    return write_cpuinfo("cpuinfo_foreign", "processor\t: 0\nCPU implementer\t: 0x48\nCPU part\t: 0xd0c\n");
}
std::string mixed_file() {  // tevane block first, another core last
    return write_cpuinfo("cpuinfo_mixed",
                         "processor\t: 0\nCPU implementer\t: 0x41\nCPU part\t: 0xd0c\n"
                         "processor\t: 1\nCPU implementer\t: 0x41\nCPU part\t: 0xd40\n");
}

struct decision_row {
    const char* what;
    const char* qemu_cpu;
    // An empty optional leaves the variable unset in the probe's environment, which is not the
    // same as an empty string: compare the "empty is ignored" row.
    std::optional<std::string> target_env;
    std::optional<std::string> features_env;
    std::string (*cpuinfo)();  // null: an Arm core that is not a tevane_m4, never the host's file
    int target;
    bool processor_decides;  // the emulated processor's capability word decides: emulator only
};

void PrintTo(const decision_row& r, std::ostream* os) { *os << r.what; }

class Decision : public testing::TestWithParam<decision_row> {};

TEST_P(Decision, Table) {
    const decision_row& r = GetParam();
    // Rows decided by the emulated core's capability word are skipped when there is no emulator.
    if (r.processor_decides) ZINTU_SKIP_WITHOUT_EMULATOR();
    // Every variable the decision reads is set or removed here. The processor file defaults to
    // other_arm_file, so neither the host's file nor an inherited setting ever reaches the probe.
    zintu_test::env_changes env = {{"QEMU_CPU", std::string(r.qemu_cpu)},
                                   {"ZINTU_TARGET", r.target_env},
                                   {"ZINTU_FEATURES", r.features_env},
                                   {"ZINTU_TARGET_VERBOSE", std::nullopt},
                                   {"ZINTU_PROBE_CPUINFO", (r.cpuinfo ? r.cpuinfo : other_arm_file)()}};
    // The target is chosen at the start of a process, so each row runs the probe afresh.
    const auto p = run_process({test_program("target_probe")}, env);
    ASSERT_EQ(p.exit_status, 0) << p.err;
    const bool m4 = r.target == 4;
    char expected[256];
    std::snprintf(expected, sizeof expected, "target %d %s %s\nl1 %d %d %d %d\nspec 64 16384 1 1\n",
                  r.target, platform_to_string(zintu_ifunc_platform_t(r.target)).c_str(),
                  platform_to_pretty_string(zintu_ifunc_platform_t(r.target)).c_str(),
                  m4 ? 15360 : 7680, m4 ? 7680 : 3840, m4 ? 7680 : 3840, m4 ? 3840 : 1920);
    // The output is compared only up to the features line, which varies with the host.
    EXPECT_EQ(p.out.substr(0, p.out.find("features")), expected);
    // Every binding pattern: only 4 selects tevane_m4; nothing the decision yields selects braxen.
    EXPECT_NE(p.out.find(m4 ? "bind tevane_m4 generic tevane_m4 generic\n" : "bind generic generic generic generic\n"),
              std::string::npos)
        << p.out;
}

const std::nullopt_t unset = std::nullopt;

// Read across the rows: a forced or detected tevane gives 4 even without sve. A ZINTU_TARGET value
// that is not one of the accepted upper-case names falls through to the processor's own answer, 5
// with sve and 1 without. Part 0xd0c counts only with implementer 0x41 and only in the last
// processor block.
INSTANTIATE_TEST_SUITE_P(
    Target, Decision,
    testing::Values(
        decision_row{"max has sve", "max", unset, unset, nullptr, 5, true},
        decision_row{"cortex-a57 has no sve", "cortex-a57", unset, unset, nullptr, 1, true},
        decision_row{"features replace the capability word", "max", unset, std::string(""), nullptr, 1, false},
        decision_row{"features name sve", "cortex-a57", unset, std::string("fp sve"), nullptr, 5, false},
        decision_row{"forced tevane", "cortex-a57", std::string("ZINTU_TEVANE_M4"), unset, nullptr, 4, false},
        decision_row{"forced generic on a tevane", "max", std::string("ZINTU_GENERIC"), unset, tevane_file, 1, false},
        decision_row{"lower case is ignored", "max", std::string("zintu_generic"), unset, nullptr, 5, true},
        decision_row{"empty is ignored", "cortex-a57", std::string(""), unset, nullptr, 1, true},
        decision_row{"generic sve is ignored", "cortex-a57", std::string("ZINTU_GENERIC_SVE"), unset, nullptr, 1, true},
        decision_row{"braxen is ignored", "cortex-a57", std::string("ZINTU_BRAXEN"), unset, nullptr, 1, true},
        decision_row{"tevane detected", "max", unset, unset, tevane_file, 4, false},
        decision_row{"tevane detected without sve", "cortex-a57", unset, unset, tevane_file, 4, false},
        decision_row{"other arm part with sve", "max", unset, std::string("sve"), cortex_a76_file, 5, false},
        decision_row{"part d0c of another implementer", "cortex-a57", unset, unset, foreign_m4_file, 1, true},
        decision_row{"last processor block decides", "cortex-a57", unset, unset, mixed_file, 1, true},
        decision_row{"unreadable cpuinfo", "cortex-a57", unset, unset,
                     [] { return std::string("/nonexistent/cpuinfo"); }, 1, true}),
    [](const testing::TestParamInfo<decision_row>& info) {
        // Test names may hold only letters, digits and underscores, so "max has sve" becomes
        // max_has_sve.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The feature text names sve and the processor file is an Arm core's, so every host reports alike.
TEST(DecisionReport, VerboseLines) {
    struct row {
        std::optional<std::string> target_env;
        std::string expected;
    } rows[] = {
        {std::nullopt,
         "Chosen target ZINTU_UNDEF Initial value\n"
         "Chosen target ZINTU_GENERIC_SVE Determined by querying system\n"},
        {std::string("ZINTU_TEVANE_M4"),
         "Chosen target ZINTU_UNDEF Initial value\n"
         "Chosen target ZINTU_TEVANE_M4 using environment variable\n"},
        {std::string("ZINTU_GENERIC"),
         "Chosen target ZINTU_UNDEF Initial value\n"
         "Chosen target ZINTU_GENERIC using environment variable\n"},
        {std::string("ZINTU_BRAXEN"),
         "Chosen target ZINTU_UNDEF Initial value\n"
         "Chosen target ZINTU_UNDEF using environment variable\n"
         "Chosen target ZINTU_GENERIC_SVE Determined by querying system\n"},
    };
    // An accepted forced target ends the report at the environment line. ZINTU_BRAXEN is reported
    // as ZINTU_UNDEF from the environment, and then the system is queried.
    for (const auto& r : rows) {
        const auto p = run_process({test_program("target_probe")},
                                   {{"ZINTU_TARGET_VERBOSE", std::string("")},
                                    {"ZINTU_TARGET", r.target_env},
                                    {"ZINTU_FEATURES", std::string("fp asimd sve")},
                                    {"ZINTU_PROBE_CPUINFO", other_arm_file()}});
        ASSERT_EQ(p.exit_status, 0);
        // The report comes once, before main prints anything, however many bindings ask.
        EXPECT_EQ(p.out.substr(0, p.out.find("\ntarget ") + 1), r.expected);
    }
    // With the variable removed, nothing is reported.
    const auto quiet = run_process({test_program("target_probe")},
                                   {{"ZINTU_TARGET_VERBOSE", std::nullopt}});
    EXPECT_EQ(quiet.out.find("Chosen target"), std::string::npos);
}

TEST(DecisionReport, ReasonUnspecified) {
    setenv("ZINTU_TARGET_VERBOSE", "1", 1);
    testing::internal::CaptureStdout();
    // An empty reason prints as "reason unspecified".
    zintu_ifunc_verbose_out(ZINTU_QUILBY, "");
    zintu_ifunc_verbose_out(ZINTU_HALDOR_310, "why");
    // Flushing ensures the captured text holds both lines before capture ends.
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    unsetenv("ZINTU_TARGET_VERBOSE");
    EXPECT_EQ(out, "Chosen target ZINTU_QUILBY reason unspecified\nChosen target ZINTU_HALDOR_310 why\n");
}

TEST(DecisionReport, FeatureNamesFromEnvironment) {
    struct row {
        const char* env;
        const char* expected;
    } rows[] = {{"evtstrm fp asimd", "features [fp asimd evtstrm] from environment"},
                {"", "features [] from environment"},
                {"nothing known", "features [] from environment"}};
    // Names come out in bit order, not text order, and unknown names are dropped: "evtstrm fp
    // asimd" reports [fp asimd evtstrm].
    for (const auto& r : rows) {
        const auto p = run_process({test_program("target_probe")},
                                   {{"ZINTU_FEATURES", std::string(r.env)}, {"ZINTU_TARGET", std::nullopt}});
        ASSERT_EQ(p.exit_status, 0);
        EXPECT_NE(p.out.find(std::string(r.expected) + "\n"), std::string::npos) << p.out;
    }
}

TEST(PlatformNames, Table) {
    const char* texts[] = {"ZINTU_UNDEF", "ZINTU_GENERIC", "ZINTU_BRAXEN", "ZINTU_HALDOR_310",
                           "ZINTU_TEVANE_M4", "ZINTU_GENERIC_SVE", "ZINTU_QUILBY"};
    const char* pretty[] = {"Unidentified system.", "Generic AArch64", "Braxen Q7", "Haldor 310",
                            "Tevane M4", "Generic SVE", "QUILBY"};
    // The numbers 0 to 6 are the seven named platforms, matched against both name tables.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(platform_to_string(zintu_ifunc_platform_t(i)), texts[i]);
        EXPECT_EQ(platform_to_pretty_string(zintu_ifunc_platform_t(i)), pretty[i]);
    }
    // 7 is past the table and ends the process with a message naming system_decider.
    EXPECT_DEATH(platform_to_string(zintu_ifunc_platform_t(7)), "system_decider");
    // The target is decided once, so repeated calls agree.
    EXPECT_EQ(zintu_ifunc_choose_target(), zintu_ifunc_choose_target());
}

// What the README says about reproducibility across targets and processors. The probe prints a hash
// of the result bits of every routine over a fixed table of calls; runs are compared line by line.
std::map<std::string, std::string> probe_hashes(const zintu_test::env_changes& env) {
    // The three variables are cleared first, and the caller's entries are appended after them.
    zintu_test::env_changes all = {{"ZINTU_TARGET", std::nullopt}, {"ZINTU_FEATURES", std::nullopt},
                                   {"ZINTU_TARGET_VERBOSE", std::nullopt}};
    all.insert(all.end(), env.begin(), env.end());
    const auto r = run_process({test_program("reproducibility_probe")}, all);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::map<std::string, std::string> lines;
    std::istringstream in(r.out);
    std::string routine, hash;
    while (in >> routine >> hash) lines[routine] = hash;
    return lines;
}

// The routines whose bits differ between two runs.
std::set<std::string> differing(const std::map<std::string, std::string>& a,
                                const std::map<std::string, std::string>& b) {
    // Routines present only in b are not collected, so this size check is what catches them.
    EXPECT_EQ(a.size(), b.size());
    std::set<std::string> names;
    for (const auto& [routine, hash] : a)
        if (!b.count(routine) || b.at(routine) != hash) names.insert(routine);
    return names;
}

TEST(Reproducibility, AcrossTargetsAndProcessors) {
    // On a tevane host the decided run is itself tevane, so the differences expected below would
    // not hold.
    if (zintu_ifunc_choose_target() == ZINTU_TEVANE_M4) GTEST_SKIP() << "the processor is a tevane_m4";
    // Half-precision arithmetic counts only when both flags are set.
    const bool half_arithmetic = get_cpu_features().flags[feature_fphp] && get_cpu_features().flags[feature_asimdhp];
    const auto decided = probe_hashes({});
    const auto generic = probe_hashes({{"ZINTU_TARGET", std::string("ZINTU_GENERIC")}});
    const auto tevane = probe_hashes({{"ZINTU_TARGET", std::string("ZINTU_TEVANE_M4")}});
    // Neither scalable vectors nor half-precision arithmetic.
    const auto plain = probe_hashes({{"ZINTU_FEATURES", std::string("fp asimd")}});
    // Guards against a probe that printed little or nothing, for which every comparison would pass
    // on empty maps.
    ASSERT_GT(generic.size(), 100u);
    const std::set<std::string> none, hgemm = {"hgemm"};
    // Generic with or without scalable vectors: the same bits.
    EXPECT_EQ(differing(decided, generic), none);
    // tevane_m4: the real products of its own depth blocks, and the single-precision path of HGEMM
    // that takes them.
    std::set<std::string> deeper = {"dgemm_deep", "sgemm_deep"};
    // Without half-precision arithmetic, HGEMM takes its single-precision path, which tevane's
    // depth blocks change as well.
    if (!half_arithmetic) deeper.insert("hgemm");
    EXPECT_EQ(differing(generic, tevane), deeper);
    // Without half-precision arithmetic HGEMM takes its single-precision path; nothing else changes.
    EXPECT_EQ(differing(generic, plain), half_arithmetic ? hgemm : none);
}

}  // namespace
