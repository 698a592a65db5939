// The options shared by the small-product benchmarks: -r REPS, -a OP and -b OP.
#pragma once
#include <cstdlib>
#include <string>

namespace zintu_bench {

// Consumes argv[i] (and its value) when it is one of the options; returns whether it was.
inline bool take_option(int& i, int argc, char** argv, int& reps, char& ta, char& tb) {
    const std::string arg = argv[i];
    if ((arg != "-r" && arg != "-a" && arg != "-b") || i + 1 >= argc) return false;
    const char* v = argv[++i];
    if (arg == "-r")
        reps = std::atoi(v);
    else
        (arg == "-a" ? ta : tb) = v[0];
    return true;
}

}  // namespace zintu_bench
