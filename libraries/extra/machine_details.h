// Internals of the processor-facts unit (machine_details.cpp), exposed for tests that feed their
// own texts.
#pragma once
#include <istream>
#include <string>

#include "zintu/machine.h"

namespace zintu::machine::detail {

// Parses a blank-separated list of feature names (case-sensitive, blanks only separate).
cpu_feature_set parse_features_from_string(std::string text, const char* source);

// Parses a /proc/cpuinfo text.
cpuinfo parse_cpuinfo_stream(std::istream& in);

// The feature set from the three sources in precedence order: the ZINTU_FEATURES text (when
// env_text is not null), the capability word (when not 0), else the file's Features line.
cpu_feature_set select_features(const char* env_text, unsigned long hwcap, const cpuinfo& file);

// The file the processor facts are read from ("/proc/cpuinfo"); a program may point it elsewhere
// before the first query.
void set_cpuinfo_path(const char* path);

}  // namespace zintu::machine::detail
