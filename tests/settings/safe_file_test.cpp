/*
 * Tests write_file_safely and SafeFileWriter. A regular file's new text first goes to a temporary
 * file and replaces the old file only on commit. The replaced file keeps its permission bits, and
 * a new file gets the umask's. The directory is left without extra entries. Devices and FIFOs are
 * written directly. Symbolic links are followed and left in place. Failures throw FileWriteError
 * with the quoted path and the system's reason.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "settings/safe_file.h"
#include "temp_directory.h"

namespace zelvoth {
namespace {

namespace fs = std::filesystem;

mode_t permission_bits(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return status.st_mode & 07777;
}

// Returns the error message, or "" when the write does not throw.
std::string error_of(const std::string& path, const std::string& text) {
    try {
        write_file_safely(path, text);
    } catch (const FileWriteError& e) {
        return e.what();
    }
    return "";
}

TEST(SafeFileWriter, CreatesTheFileWithUmaskPermissions) {
    TempDirectory dir;
    // The umask is per process. 0666 with 027 masked off gives the expected 0640. The old mask is
    // restored right after the write so the other tests keep theirs.
    const mode_t old_umask = ::umask(027);
    write_file_safely(dir.path("new.cfg"), "text\n");
    ::umask(old_umask);
    EXPECT_EQ(file_content(dir.path("new.cfg")), "text\n");
    EXPECT_EQ(permission_bits(dir.path("new.cfg")), 0640u);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"new.cfg"});
}

TEST(SafeFileWriter, ReplacesAFileKeepingItsPermissions) {
    TempDirectory dir;
    const std::string path = dir.path("a.cfg");
    // The old text is longer than the new one, so any of it left behind would show in the content
    // check.
    put_file(path, "old text that is longer than the new one\n");
    ::chmod(path.c_str(), 0600);
    write_file_safely(path, "new\n");
    EXPECT_EQ(file_content(path), "new\n");
    EXPECT_EQ(permission_bits(path), 0600u);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.cfg"});
}

TEST(SafeFileWriter, UncommittedWriterLeavesTheOldFile) {
    TempDirectory dir;
    const std::string path = dir.path("a.cfg");
    put_file(path, "old\n");
    {
        SafeFileWriter writer(path);
        writer.write("partial");
        // 3 << 20 is 3 MiB. When the writer is destroyed without commit, the temporary file is
        // discarded and nothing of it is left in the directory.
        writer.write(std::string(3 << 20, 'x'));  // beyond the buffer: reaches the temporary file
        EXPECT_EQ(file_content(path), "old\n");
    }
    EXPECT_EQ(file_content(path), "old\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.cfg"});
}

TEST(SafeFileWriter, LargeAndSmallWritesArriveInOrder) {
    TempDirectory dir;
    const std::string path = dir.path("big");
    std::string expected;
    {
        SafeFileWriter writer(path);
        // 300000 small writes and then a 2 MiB one (2 << 20). Only after commit must the file hold
        // all of them in order.
        for (int i = 0; i < 300000; ++i) {
            const std::string piece = std::to_string(i) + "\n";
            writer.write(piece);
            expected += piece;
        }
        const std::string large(2 << 20, 'y');
        writer.write(large);
        expected += large;
        writer.write("end");
        expected += "end";
        writer.commit();
    }
    EXPECT_EQ(file_content(path), expected);
}

TEST(SafeFileWriter, DevicesAreWrittenDirectly) {
    EXPECT_EQ(error_of("/dev/null", "text"), "");
    // Writing to /dev/full fails with ENOSPC, and the message carries its text.
    const std::string full = error_of("/dev/full", "text");
    EXPECT_NE(full.find("\"/dev/full\""), std::string::npos) << full;
    EXPECT_NE(full.find("No space left on device"), std::string::npos) << full;
}

TEST(SafeFileWriter, FifoIsWrittenDirectly) {
    TempDirectory dir;
    const std::string path = dir.path("fifo");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // The reader must be open first: opening a FIFO to write blocks until it has a reader.
    // O_NONBLOCK lets this open return at once.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    write_file_safely(path, "through the pipe");
    char received[64] = {};
    // 16 is the length of "through the pipe".
    EXPECT_EQ(::read(reader, received, sizeof received), 16);
    ::close(reader);
    EXPECT_EQ(std::string(received), "through the pipe");
    // The FIFO stays a FIFO and is not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST(SafeFileWriter, FailuresNameThePathAndTheReason) {
    TempDirectory dir;
    fs::create_directory(dir.path("sub"));
    put_file(dir.path("file"), "x");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.path("sub"), "Is a directory"},
        {dir.path("sub") + "/", "Is a directory"},
        {dir.path("missing/a.cfg"), "No such file or directory"},
        {dir.path("file/a.cfg"), "Not a directory"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        const std::string message = error_of(c.path, "text");
        EXPECT_NE(message.find("\"" + c.path + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    // No failed write leaves a temporary file, not even inside the sub directory.
    EXPECT_TRUE(fs::is_empty(dir.path("sub")));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"file", "sub"}));
}

TEST(SafeFileWriter, SymbolicLinksAreKept) {
    TempDirectory dir;
    fs::create_directory(dir.path("real"));
    put_file(dir.path("real/a.cfg"), "old");
    ::chmod(dir.path("real/a.cfg").c_str(), 0604);
    // The relative link resolves from the directory it lives in. chain is a link to that link, so
    // the write follows two levels.
    fs::create_symlink("real/a.cfg", dir.path("relative"));
    fs::create_symlink(dir.path("relative"), dir.path("chain"));
    fs::create_symlink("real/b.cfg", dir.path("dangling"));

    write_file_safely(dir.path("chain"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.path("chain")));
    EXPECT_TRUE(fs::is_symlink(dir.path("relative")));
    EXPECT_EQ(file_content(dir.path("real/a.cfg")), "new");
    EXPECT_EQ(permission_bits(dir.path("real/a.cfg")), 0604u);

    // The write creates the missing target of the dangling link, and the link stays.
    write_file_safely(dir.path("dangling"), "created");
    EXPECT_TRUE(fs::is_symlink(dir.path("dangling")));
    EXPECT_EQ(file_content(dir.path("real/b.cfg")), "created");
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"real", "relative", "chain", "dangling"}));
}

TEST(SafeFileWriter, SymbolicLinkLoopFails) {
    TempDirectory dir;
    // The two links point at each other, so resolving them fails with ELOOP and nothing is
    // created.
    fs::create_symlink("b", dir.path("a"));
    fs::create_symlink("a", dir.path("b"));
    EXPECT_NE(error_of(dir.path("a"), "x").find("Too many levels of symbolic links"), std::string::npos);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace zelvoth
