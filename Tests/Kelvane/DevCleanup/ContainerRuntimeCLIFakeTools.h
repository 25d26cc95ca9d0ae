#pragma once

#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kelvane::testing {

/// The unit of the sizes the fake tools print as "MB", which the parsers read as 1024² bytes.
inline constexpr std::int64_t MiB = 1024 * 1024;

/// What a fake tool does for one call.
struct FakeToolOutcome {
    FakeToolOutcome(std::string output = "", int exit = 0, std::string error = "")
        : standardOutput(std::move(output)), exitCode(exit), standardError(std::move(error)) {}

    std::string standardOutput;
    int exitCode = 0;
    std::string standardError;
};

/// Fake "docker", "colima" and "podman" shell scripts in a folder of their own that is the whole
/// PATH of the runtime CLI it hands out (with no fallback locations). Each script logs its
/// arguments and answers the calls it was told about; a call with several outcomes gets them in
/// turn, the last one repeating. Any other call prints nothing and exits with
/// `unexpectedCallExitCode`.
class FakeContainerTools {
public:
    using Arguments = std::vector<std::string>;

    int unexpectedCallExitCode = 0;

    void respondInTurn(const std::string& tool, const Arguments& arguments,
                       std::vector<FakeToolOutcome> outcomes) {
        responses_[tool].push_back({arguments, std::move(outcomes)});
        install(tool);
    }
    void respond(const std::string& tool, const Arguments& arguments, FakeToolOutcome outcome) {
        respondInTurn(tool, arguments, {std::move(outcome)});
    }
    /// A tool whose every call prints nothing and exits with `unexpectedCallExitCode`.
    void install(const std::string& tool) { writeScript(tool); }

    ContainerRuntimeCLI cli() const {
        return ContainerRuntimeCLI(ProcessRunner(fakeEnvironment({{"PATH", bin_}})),
                                   CLIFallbackPaths{});
    }

    /// Every call in order: the tool's name, then its arguments.
    std::vector<Arguments> calls() const {
        std::vector<Arguments> result;
        std::istringstream log(fileContents(log_));
        for (std::string line; std::getline(log, line);) {
            Arguments call;
            std::size_t start = 0;
            while (true) {
                const std::size_t end = line.find('\x1f', start);
                call.push_back(line.substr(start, end - start));
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
            result.push_back(std::move(call));
        }
        return result;
    }

    const std::string& binFolder() const { return bin_; }

private:
    struct Response {
        Arguments arguments;
        std::vector<FakeToolOutcome> outcomes;
    };

    static std::string quoted(const std::string& text) {
        std::string result = "'";
        for (const char character : text)
            result += character == '\'' ? std::string("'\\''") : std::string(1, character);
        return result + "'";
    }

    static std::string joined(const Arguments& arguments) {
        std::string text;
        for (const auto& argument : arguments)
            text += (text.empty() ? "" : " ") + argument;
        return text;
    }

    static std::string answer(const FakeToolOutcome& outcome) {
        return "printf '%s' " + quoted(outcome.standardOutput) + "; printf '%s' " +
               quoted(outcome.standardError) + " >&2; exit " + std::to_string(outcome.exitCode) +
               ";";
    }

    void writeScript(const std::string& tool) {
        std::ostringstream script;
        script << "#!/bin/sh\n"
               << "{ printf '%s' " << quoted(tool) << "; for a in \"$@\"; do printf '\\037%s' "
               << "\"$a\"; done; printf '\\n'; } >> " << quoted(log_) << "\n";
        const auto& responses = responses_[tool];
        for (std::size_t index = 0; index < responses.size(); ++index) {
            const auto& response = responses[index];
            const std::string counter =
                quoted(temporary_.path() + "/" + tool + "-" + std::to_string(index) + ".count");
            script << "if [ \"$*\" = " << quoted(joined(response.arguments)) << " ]; then\n"
                   << "  n=$(cat " << counter << " 2>/dev/null || echo 0); echo $((n + 1)) > "
                   << counter << "\n  case $n in\n";
            for (std::size_t turn = 0; turn + 1 < response.outcomes.size(); ++turn)
                script << "  " << turn << ") " << answer(response.outcomes[turn]) << ";\n";
            script << "  *) " << answer(response.outcomes.back()) << ";\n  esac\nfi\n";
        }
        script << "exit " << unexpectedCallExitCode << "\n";
        const std::string path = bin_ + "/" + tool;
        writeRawFile(path, script.str());
        ::chmod(path.c_str(), 0755);
    }

    TemporaryFolder temporary_{"kelvane-fake-tools"};
    std::string bin_ = [this] {
        std::filesystem::create_directories(temporary_.path() + "/bin");
        return temporary_.path() + "/bin";
    }();
    std::string log_ = temporary_.path() + "/calls.log";
    std::map<std::string, std::vector<Response>> responses_;
};

} // namespace kelvane::testing
