// One file per fuzzing process that each input is written to, for readers
// that take a path. It lives in /dev/shm when there is one, to keep the
// disk out of the loop, and is removed when the process ends.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zelvoth_fuzz {

class ScratchFile {
public:
    ScratchFile() {
        std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = dir + "/zelvoth-fuzz-XXXXXX";
        int fd = mkstemp(pattern.data());
        if (fd < 0) {
            std::perror("mkstemp");
            std::abort();
        }
        close(fd);
        path_ = pattern;
    }
    ~ScratchFile() { unlink(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }

    void write(std::string_view bytes) const {
        int fd = open(path_.c_str(), O_WRONLY | O_TRUNC);
        bool ok = fd >= 0;
        for (std::size_t done = 0; ok && done < bytes.size();) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            ok = n > 0;
            if (ok) {
                done += static_cast<std::size_t>(n);
            }
        }
        if (fd >= 0) {
            close(fd);
        }
        if (!ok) {
            std::perror(path_.c_str());
            std::abort();
        }
    }

private:
    std::string path_;
};

}  // namespace zelvoth_fuzz
