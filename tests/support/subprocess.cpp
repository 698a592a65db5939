/*
 * Runs a program, with the test emulator's command prefixed when one is configured, and returns
 * its exit status together with everything it wrote to stdout and stderr. The environment changes
 * are applied in the forked child only, so the test process keeps its own environment. Both pipes
 * are drained through poll until each reaches end of file, and only then is the child reaped.
 */
#include "subprocess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace zintu_test {

namespace {
// Splits ZINTU_TEST_EMULATOR at '|' and drops empty pieces, so "a||b|" gives {"a", "b"} and an
// empty setting gives no prefix.
std::vector<std::string> emulator_prefix() {
    std::vector<std::string> parts;
    std::string s = ZINTU_TEST_EMULATOR;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t semi = s.find('|', pos);
        if (semi == std::string::npos) semi = s.size();
        if (semi > pos) parts.push_back(s.substr(pos, semi - pos));
        pos = semi + 1;
    }
    return parts;
}
}  // namespace

bool under_emulator() { return !emulator_prefix().empty(); }

std::string test_program(const std::string& name) { return std::string(ZINTU_TEST_BIN_DIR) + "/" + name; }

process_result run_process(const std::vector<std::string>& argv, const env_changes& env) {
    std::vector<std::string> full = emulator_prefix();
    full.insert(full.end(), argv.begin(), argv.end());
    std::vector<char*> cargv;
    for (auto& a : full) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        for (auto& [name, value] : env) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        close(out_pipe[0]); close(out_pipe[1]);
        close(err_pipe[0]); close(err_pipe[1]);
        // If exec fails, _exit(127) ends the child at once, without running the parent's atexit
        // handlers or flushing its copied stdio buffers.
        execvp(cargv[0], cargv.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    process_result r;
    // Reading both pipes together stops a child that fills one pipe from blocking while the parent
    // waits on the other.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_fds = 2;
    char buf[4096];
    while (open_fds > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            // A result of zero (end of file) or a negative one (read error) closes that pipe for
            // good.
            if (n > 0) {
                (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // If the child neither exited nor was killed by a signal, exit_status keeps its -1.
    if (WIFEXITED(status)) r.exit_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) r.exit_status = 128 + WTERMSIG(status);
    return r;
}

}  // namespace zintu_test
