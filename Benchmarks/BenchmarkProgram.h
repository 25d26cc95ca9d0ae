#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace kelvane {

/// A command line the program cannot take.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The `main` of a benchmark program: `run(argc, argv)` answers the exit code; a usage error
/// is printed with the usage and exits with 2, any other error is printed and exits with 1.
template <typename Run>
int runBenchmarkProgram(std::string_view program, std::string_view usage, int argc, char** argv,
                        const Run& run) {
    try {
        return run(argc, argv);
    } catch (const UsageError& error) {
        fmt::print(stderr, "{}: {}\n{}\n", program, error.what(), usage);
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", program, error.what());
    }
    return 1;
}

} // namespace kelvane
