#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kelvane::testing {

/// The id of a process that has ended (and been waited for): one whose files count as left
/// behind.
inline pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

/// Runs `body` in a forked child, whose changes of user or mounts stay there, and returns the
/// lines it produced. The child must be started before this process runs any other thread.
inline std::vector<std::string>
linesFromChild(const std::function<std::vector<std::string>()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {"pipe failed"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string output;
        try {
            for (const auto& line : body())
                output += line + "\n";
        } catch (const std::exception& error) {
            output = std::string("child failed: ") + error.what() + "\n";
        }
        for (std::size_t written = 0; written < output.size();) {
            const ssize_t count =
                ::write(pipeEnds[1], output.data() + written, output.size() - written);
            if (count <= 0)
                break;
            written += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(count));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace kelvane::testing
