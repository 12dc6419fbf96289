// A benchmark that measures a process of its own: this program started again
// to run one child benchmark, told so by a variable of its environment.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

// Starts this program with `variable=value` in its environment and only the
// benchmark named `benchmark` selected, has `read` read its standard output,
// then waits for it. False when it could not be started (read is not called).
inline bool RunSelfAsChild(const char* variable, const std::string& value, const char* benchmark,
                           const std::function<void(FILE*)>& read) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string assignment = std::string(variable) + "=" + value;
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, variable, std::strlen(variable)) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(assignment.c_str()));
    env.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string filter = std::string("--benchmark_filter=^") + benchmark + "$";
    char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    if (FILE* in = fdopen(out[0], "r")) {
        read(in);
        std::fclose(in);
    } else {
        close(out[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}
