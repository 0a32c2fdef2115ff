// libFuzzer target of the expression evaluator's parser: any typed text must parse to a value
// or to an error code, never crash, hang or read outside the text. Built and run by
// run_expression_fuzz.sh (clang with -fsanitize=fuzzer,address,undefined).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analyses/transforms/expressionCalc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    expression::TMathParser p;
    p.FInput.assign(reinterpret_cast<const char*>(data), size);
    // The window's variables: current cell, neighbours (one of them missing), statistics and
    // column references; anything else is unknown.
    p.MathParserGetVar = [](const std::string& name, long double& v) {
        if (name == "X" || name == "MEAN" || name == "SUM") {
            v = 2.5L;
        } else if (name == "U") {
            v = 2147483647.0L;
        } else if (name == "I" || name == "J" || name == "N") {
            v = 3;
        } else if (!name.empty() && name[0] == '%') {
            v = name.size() > 2 ? 1e300L : 0;
        } else {
            return false;
        }
        return true;
    };
    p.Parse();
    // A parse either fails with value 0 or gives a finite value (or the missing code).
    if (p.ParseError) {
        if (p.ParseValue != 0) std::abort();
        if (p.TokenError < 0 || p.TokenError > 7) std::abort();
        (void)expression::parseErrorMessage(p.TokenError);
    } else if (!std::isfinite(p.ParseValue) || p.TokenError != 0) {
        std::abort();
    }
    return 0;
}
