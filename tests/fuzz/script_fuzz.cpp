// libFuzzer target of the script interpreter: any text is compiled and run by the host of
// script_fuzz_host.h and must end in success, a compile error, a run-time error or a stop, never
// in a crash, a hang or a leak.
#include "script_fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scriptfuzz::runInput(data, size);
    return 0;
}
