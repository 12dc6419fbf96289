// The libFuzzer entry of one target, named at compile time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "targets.h"

namespace {

void (*const kRun)(fuzz::Input) = [] {
    for (const fuzz::Target& target : fuzz::kTargets)
        if (target.name == std::string_view(QUENHOLT_FUZZ_TARGET)) return target.run;
    fuzz::Broken("no fuzz target of that name");
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kRun(fuzz::Input(data, size));
    return 0;
}
