/*
 * Starts child processes for the hardening tests. run_process forks, points the child's standard
 * output and error at files and its input at /dev/null, changes to the working directory and runs
 * the program with argv built from the words, then waits and reads the captured files back.
 * run_in_child forks, exits the child with whatever the function returns, and polls from the
 * parent every 10 ms until the time runs out. Both throw std::runtime_error when fork fails.
 */
#include "subprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "support/temp_dir.h"

namespace zelvoth_test {

using zelvoth::test::read_file;
using zelvoth::test::TempDir;

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, const std::string& stdout_path) {
    // Output goes to files rather than pipes, so a large output cannot
    // block the child while the parent waits for it.
    TempDir capture;
    const std::string out_path = stdout_path.empty() ? capture.file("stdout") : stdout_path;
    const std::string err_path = capture.file("stderr");

    // argv only points into program and args, which outlive the execv call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // The trailing nullptr ends the list, as execv requires.
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // A caller's stdout_path is opened without O_TRUNC, so its earlier length is not cut. The
        // private capture file is truncated.
        int out =
            open(out_path.c_str(), O_WRONLY | O_CREAT | (stdout_path.empty() ? O_TRUNC : 0), 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            dup2(in, 0) < 0 || chdir(working_dir.c_str()) != 0) {
            // _exit skips the atexit handlers and stdio flushing copied from the parent. Exit code
            // 127 reports a failed setup or exec to the caller.
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // Waits again only when a signal interrupts waitpid.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ProcessResult result;
    // A child ended by a signal gives -1, as ProcessResult documents.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stdout_path.empty()) {
        result.out = read_file(out_path);
    }
    result.err = read_file(err_path);
    return result;
}

std::optional<int> run_in_child(const std::function<int()>& body, int seconds) {
    pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // The function's return value becomes the exit status. Only its low 8 bits reach the
        // parent, so 256 reads as 0.
        _exit(body());
    }
    int status = 0;
    // Polls in small steps: the watchdog only bounds a hang, it times nothing.
    for (int waited_ms = 0; waited_ms < seconds * 1000; waited_ms += 10) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
        }
        usleep(10'000);
    }
    // After the last poll the child is killed and then reaped, so no zombie stays behind.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return std::nullopt;
}

}  // namespace zelvoth_test
