// The libFuzzer entry point of one control's target; the build names the
// control (QUENZO_FUZZ_CONTROL) and its header (QUENZO_FUZZ_HEADER).
#include "ControlFuzzer.h"

#include QUENZO_FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quenzo::QUENZO_FUZZ_CONTROL control(nullptr);
    quenzo::fuzz::exercise(control, data, size);
    return 0;
}
