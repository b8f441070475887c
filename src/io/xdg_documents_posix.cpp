#include "xdg_documents.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "file_text.h"

extern char** environ;

namespace zelvoth::xdg {
namespace {

// What `program argument` writes on standard output, without its final
// line feed; nothing when it cannot run or does not end with status 0.
std::optional<std::string> program_answer(const std::string& program, const char* argument) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    std::string word = argument;
    char* argv[] = {name.data(), word.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, name.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    if (spawned != 0) {
        ::close(pipe_ends[0]);
        return std::nullopt;
    }

    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipe_ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    if (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

// A value of user-dirs.dirs without its quotes: a backslash keeps the
// character after it as it is.
std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

// The folder that the line `XDG_DOCUMENTS_DIR="..."` names: "$HOME/..." or
// an absolute path. Nothing for any other line or form.
std::optional<std::string> documents_line(std::string_view line, const std::string& home) {
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    line.remove_suffix(line.size() - (line.find_last_not_of(" \t\r") + 1));
    if (line.substr(0, key.size()) != key) {
        return std::nullopt;
    }
    std::string_view value = line.substr(key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return std::nullopt;
    }
    value = value.substr(1, value.size() - 2);
    constexpr std::string_view home_word = "$HOME";
    if (value.substr(0, home_word.size()) == home_word &&
        (value.size() == home_word.size() || value[home_word.size()] == '/')) {
        return home + unescaped(value.substr(home_word.size()));
    }
    if (!value.empty() && value.front() == '/') {
        return unescaped(value);
    }
    return std::nullopt;
}

// The last XDG_DOCUMENTS_DIR that user-dirs.dirs sets, as the shell that
// sources it would see it; "" when none.
std::string user_dirs_setting(const DocumentsLookup& lookup) {
    const std::string config_home = !lookup.config_home.empty() && lookup.config_home[0] == '/'
                                        ? lookup.config_home
                                        : lookup.home + "/.config";
    const FileText file = read_file_text(config_home + "/user-dirs.dirs");
    std::string found;
    std::string_view text = file.text;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (auto folder = documents_line(text.substr(0, end), lookup.home)) {
            found = *folder;
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return found;
}

// Whether `folder` names a documents folder of its own: an absolute path
// that is not the home folder.
bool set_up(std::string folder, const std::string& home) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::string bare_home = home;
    while (bare_home.size() > 1 && bare_home.back() == '/') {
        bare_home.pop_back();
    }
    return !folder.empty() && folder.front() == '/' && folder != bare_home;
}

}  // namespace

std::string documents_folder(const DocumentsLookup& lookup) {
    if (auto answer = program_answer(lookup.program, "DOCUMENTS");
        answer && set_up(*answer, lookup.home)) {
        return *answer;
    }
    if (std::string setting = user_dirs_setting(lookup); set_up(setting, lookup.home)) {
        return setting;
    }
    return lookup.home + "/Documents";
}

}  // namespace zelvoth::xdg
