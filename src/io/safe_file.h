// Writing a file so that a crash or a full disk never leaves it truncated:
// the text goes to a temporary file beside the target, which is then renamed
// over it. A target that exists and is not a regular file (a device, a pipe)
// is written directly. On Windows each line feed is written as CR LF.
//
// On POSIX, besides: a save removes the temporary files of the same target
// that killed saves left; the replacing file keeps the owner, group and
// permission bits of the replaced one where the process may set them; and
// an existing file in a folder where the process may not create files is
// written in place at commit, flushed, with one line on standard error
// that names it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "output_buffer.h"

namespace zelvoth {

class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Streams text to `path`; commit() makes it visible. Destroying a writer
// that was not committed removes the temporary file and leaves any earlier
// file at `path` untouched. Every failure throws FileWriteError naming the
// path and the reason. On POSIX a symbolic link at `path` stays: the file
// it points to is replaced, keeping its permission bits. On Windows a target
// that is read-only, or open elsewhere without delete sharing, cannot be
// replaced: the writer fails and the target keeps its text. A file that is
// no text (a PDF) is written with LineEndings::as_given, byte for byte.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path, OutputBuffer::LineEndings line_endings =
                                                  OutputBuffer::LineEndings::platform);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void write(std::string_view text) { buffer_.write(text); }
    void commit();

    // The bytes written so far, line endings as they reach the file.
    std::uint64_t bytes_written() const { return buffer_.size(); }

private:
    // Hands one block of the buffer to the file.
    void write_block(std::string_view block);
    // Writes the existing target itself, since no temporary file can be
    // made beside it (`temporary_error` says why).
    void open_in_place(int temporary_error);

    std::string path_;
    std::string target_path_;  // path_ with symbolic links followed
    std::string temp_path_;    // empty when writing the target directly
    int fd_ = -1;
    OutputBuffer::LineEndings line_endings_;
    OutputBuffer buffer_{[this](std::string_view block) { write_block(block); }, line_endings_};
    bool committed_ = false;
    bool in_place_ = false;  // the whole text goes to the target at commit
};

// Writes the whole `text` to `path` through a SafeFileWriter.
void write_file_safely(const std::string& path, std::string_view text);

}  // namespace zelvoth
