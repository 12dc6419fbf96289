// The libFuzzer entry of one target, named at compile time.
#include <cstddef>
#include <cstdint>

#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QUENHOLT_FUZZ_TARGET(fuzz::Input(data, size));
    return 0;
}
