// Placeholder demonstration: reports the chosen tuning target.
#include <cstdio>

#include "zintu/platform.h"

int main() {
    std::printf("ZINTU target: %s (%s)\n", zintu_ifunc_get_target_name().c_str(),
                zintu_ifunc_get_target_pretty_name().c_str());
    return 0;
}
