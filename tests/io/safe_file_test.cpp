/*
 * Tests write_file_safely and SafeFileWriter on real files, each test in a fresh TempDir. The
 * shared tests cover replacing a file, line feeds becoming the platform ending (compared through
 * platform_text), UTF-8 names, an uncommitted writer leaving the old text, the order of mixed
 * small and large writes, and error messages that quote the path and give the system's reason. The
 * Windows section covers NUL, backslashes, and read-only and locked targets. The POSIX section
 * covers umask and kept permissions, devices, FIFOs, symbolic links, removal of temporary files
 * left by ended processes, ownership, and link loops. Checks of dir.entries() show that nothing is
 * left beside the target.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <set>
#include <string>

#include "file_text.h"
#include "safe_file.h"
#include "support/platform_text.h"
#include "support/temp_dir.h"

namespace zelvoth {
namespace {

using test::entries_of;
using test::platform_text;
using test::read_file;
using test::TempDir;
using test::write_file;

namespace fs = std::filesystem;

// Returns the FileWriteError text, or an empty string when the write succeeds. Exceptions of any
// other type pass through to the test.
std::string error_of(const std::string& path, const std::string& text) {
    try {
        write_file_safely(path, text);
    } catch (const FileWriteError& e) {
        return e.what();
    }
    return "";
}

TEST(SafeFileWriter, ReplacesAnExistingFile) {
    TempDir dir;
    const std::string path = dir.file("a.cfg");
    // The old text is longer than the new one, so any leftover tail would show in the comparison.
    write_file(path, "old text that is longer than the new one\n");
    write_file_safely(path, "new\n");
    EXPECT_EQ(read_file(path), platform_text("new\n"));
    // Only the target remains, and no temporary file is left beside it.
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.cfg"});
}

TEST(SafeFileWriter, LineFeedsBecomeThePlatformLineEnding) {
    TempDir dir;
    const std::string path = dir.file("a.cfg");
    SafeFileWriter writer(path);
    // Line feeds fall inside pieces, at their edges and as a lone "\n", so the conversion has to
    // hold however the text is split.
    for (const char* piece : {"[Config]\n# comment", "\nkey = 1\n", "\n", "last"}) {
        writer.write(piece);
    }
    writer.commit();
    const std::string written = read_file(path);
    EXPECT_EQ(written, platform_text("[Config]\n# comment\nkey = 1\n\nlast"));
    // bytes_written is compared with the converted file, so on Windows it counts each added
    // carriage return.
    EXPECT_EQ(writer.bytes_written(), written.size());
}

// Folder and file names outside ASCII arrive as UTF-8 and reach the file
// system unchanged, through the writer and the reader alike.
TEST(SafeFileWriter, NamesOutsideAsciiWork) {
    TempDir dir;
    // u8path reads the string as UTF-8 on every platform, where a plain path would use the
    // system's narrow encoding.
    fs::create_directory(fs::u8path(dir.file("Prüfdrucke")));
    const std::string path = dir.file("Prüfdrucke/Ölflüssig ×2.gcode");
    write_file_safely(path, "G28\n");
    const FileText back = read_file_text(path);
    EXPECT_TRUE(back.read) << back.error;
    EXPECT_EQ(back.text, platform_text("G28\n"));
    EXPECT_TRUE(fs::is_regular_file(fs::u8path(path)));
}

TEST(SafeFileWriter, UncommittedWriterLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("a.cfg");
    write_file(path, "old\n");
    {
        SafeFileWriter writer(path);
        writer.write("partial");
        // 3 << 20 is 3,145,728 bytes.
        writer.write(std::string(3 << 20, 'x'));  // beyond the buffer: reaches the temporary file
        // Even with bytes already past the buffer, the target still holds its old text before
        // commit.
        EXPECT_EQ(read_file(path), "old\n");
    }
    EXPECT_EQ(read_file(path), "old\n");
    // Destroying the writer without commit removes its temporary file too.
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.cfg"});
}

TEST(SafeFileWriter, LargeAndSmallWritesArriveInOrder) {
    TempDir dir;
    const std::string path = dir.file("big");
    std::string expected;
    {
        SafeFileWriter writer(path);
        // 300000 short pieces, then one 2 << 20 (2 MiB) piece and a short tail, mix small and
        // large writes. The final comparison checks their order.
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
        // The count is taken after commit and matches the converted length.
        EXPECT_EQ(writer.bytes_written(), platform_text(expected).size());
    }
    EXPECT_EQ(read_file(path), platform_text(expected));
}

TEST(SafeFileWriter, FailuresNameThePathAndTheReason) {
    TempDir dir;
    fs::create_directory(dir.file("sub"));
    write_file(dir.file("file"), "x");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.file("sub"), "Is a directory"},
        {dir.file("sub") + "/", "Is a directory"},
        {dir.file("missing/a.cfg"), "No such file or directory"},
#ifdef _WIN32
        {dir.file("file/a.cfg"), "No such file or directory"},
#else
        {dir.file("file/a.cfg"), "Not a directory"},
#endif
        {"", "No such file or directory"},
    };
    // The cases fail in different ways: a folder, a folder with a trailing slash, a missing
    // parent, a regular file used as a parent, and an empty path. Each message must contain the
    // path in double quotes and the reason text.
    for (const auto& c : cases) {
        const std::string message = error_of(c.path, "text");
        EXPECT_NE(message.find("\"" + c.path + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    // A failed write must create nothing inside sub or beside the targets.
    EXPECT_TRUE(fs::is_empty(dir.file("sub")));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"file", "sub"}));
}

#ifdef _WIN32

// Windows: the device NUL, both separators, and targets that cannot be
// replaced.

TEST(SafeFileWriter, NulIsWrittenDirectly) {
    // An empty result means no FileWriteError was thrown.
    EXPECT_EQ(error_of("NUL", "text\n"), "");
}

TEST(SafeFileWriter, BackslashesSeparateFoldersToo) {
    TempDir dir;
    fs::create_directory(fs::u8path(dir.file("sub")));
    write_file_safely(dir.file("sub") + "\\a.cfg", "new\n");
    // Read back by its forward-slash name, the file holds the Windows line ending.
    EXPECT_EQ(read_file(dir.file("sub/a.cfg")), "new\r\n");
    // The message quotes the path exactly as given, trailing backslash included.
    EXPECT_EQ(error_of(dir.file("sub") + "\\", "x"),
              "Cannot write \"" + dir.file("sub") + "\\\": Is a directory");
}

TEST(SafeFileWriter, ReadOnlyTargetKeepsItsText) {
    TempDir dir;
    const std::string path = dir.file("a.cfg");
    write_file(path, "old\r\n");
    const std::wstring wide = fs::u8path(path).wstring();
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string message = error_of(path, "new\n");
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(message, "Cannot write \"" + path + "\": Permission denied");
    EXPECT_EQ(read_file(path), "old\r\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.cfg"});
}

// Another program holds the file open without delete sharing, as editors
// and viewers often do: the replace fails and the earlier text stays.
TEST(SafeFileWriter, LockedTargetKeepsItsText) {
    TempDir dir;
    const std::string path = dir.file("a.gcode");
    write_file(path, "old\r\n");
    // The handle shares reading and writing but not deletion, so any open for deletion, which a
    // replace needs, fails while this handle is open.
    const HANDLE other =
        CreateFileW(fs::u8path(path).wstring().c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const std::string message = error_of(path, "new\n");
    CloseHandle(other);
    EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
    EXPECT_EQ(read_file(path), "old\r\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.gcode"});
}

#else

// POSIX: permission bits, devices, FIFOs and symbolic links.

mode_t permission_bits(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // & 07777 keeps the permission, set-user-ID, set-group-ID and sticky bits, and drops the
    // file-type bits.
    return status.st_mode & 07777;
}

TEST(SafeFileWriter, CreatesTheFileWithUmaskPermissions) {
    TempDir dir;
    // umask 027 removes group write and every bit for others, so the expected 0640 shows the mask
    // was applied. The mask is restored at once because it applies to the whole process.
    const mode_t old_umask = ::umask(027);
    write_file_safely(dir.file("new.cfg"), "text\n");
    ::umask(old_umask);
    EXPECT_EQ(read_file(dir.file("new.cfg")), "text\n");
    EXPECT_EQ(permission_bits(dir.file("new.cfg")), 0640u);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"new.cfg"});
}

TEST(SafeFileWriter, ReplacesAFileKeepingItsPermissions) {
    TempDir dir;
    const std::string path = dir.file("a.cfg");
    write_file(path, "old text that is longer than the new one\n");
    ::chmod(path.c_str(), 0600);
    write_file_safely(path, "new\n");
    EXPECT_EQ(read_file(path), "new\n");
    // 0600 is not what default creation modes usually give, so this check would catch a
    // replacement created with fresh permissions.
    EXPECT_EQ(permission_bits(path), 0600u);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.cfg"});
}

TEST(SafeFileWriter, DevicesAreWrittenDirectly) {
    // An empty message means the write to /dev/null succeeded.
    EXPECT_EQ(error_of("/dev/null", "text"), "");
    // Opening /dev/full succeeds, but each write to it fails with ENOSPC, so the message must name
    // the device and that reason.
    const std::string full = error_of("/dev/full", "text");
    EXPECT_NE(full.find("\"/dev/full\""), std::string::npos) << full;
    EXPECT_NE(full.find("No space left on device"), std::string::npos) << full;
}

TEST(SafeFileWriter, FifoIsWrittenDirectly) {
    TempDir dir;
    const std::string path = dir.file("fifo");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // With O_NONBLOCK this open returns without a writer. Because the reader now exists, the
    // writer's later open of the FIFO does not block.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    write_file_safely(path, "through the pipe");
    char received[64] = {};
    // 16 is the length of "through the pipe". The zero-filled array of 64 bytes ends the string
    // for the comparison.
    EXPECT_EQ(::read(reader, received, sizeof received), 16);
    ::close(reader);
    EXPECT_EQ(std::string(received), "through the pipe");
    // The FIFO itself stays and is not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST(SafeFileWriter, SymbolicLinksAreKept) {
    TempDir dir;
    fs::create_directory(dir.file("real"));
    write_file(dir.file("real/a.cfg"), "old");
    ::chmod(dir.file("real/a.cfg").c_str(), 0604);
    // relative is a relative link to real/a.cfg, chain is an absolute link to relative, and
    // dangling points at real/b.cfg, which does not exist yet.
    fs::create_symlink("real/a.cfg", dir.file("relative"));
    fs::create_symlink(dir.file("relative"), dir.file("chain"));
    fs::create_symlink("real/b.cfg", dir.file("dangling"));

    write_file_safely(dir.file("chain"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.file("chain")));
    EXPECT_TRUE(fs::is_symlink(dir.file("relative")));
    EXPECT_EQ(read_file(dir.file("real/a.cfg")), "new");
    // The final target keeps its unusual 0604 mode.
    EXPECT_EQ(permission_bits(dir.file("real/a.cfg")), 0604u);

    // Writing through a dangling link creates its target and keeps the link.
    write_file_safely(dir.file("dangling"), "created");
    EXPECT_TRUE(fs::is_symlink(dir.file("dangling")));
    EXPECT_EQ(read_file(dir.file("real/b.cfg")), "created");
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"real", "relative", "chain", "dangling"}));
}

TEST(SafeFileWriter, RelativeLinksAreFollowedFromTheFolderOfEachLink) {
    // work/Zelvoth.cfg -> ../links/cfg -> store/Zelvoth.cfg, which lies in
    // links/store: each relative link counts from its own folder.
    TempDir dir;
    for (const char* folder : {"work", "links", "links/store"}) {
        fs::create_directory(dir.file(folder));
    }
    write_file(dir.file("links/store/Zelvoth.cfg"), "old");
    fs::create_symlink("store/Zelvoth.cfg", dir.file("links/cfg"));
    fs::create_symlink("../links/cfg", dir.file("work/Zelvoth.cfg"));

    write_file_safely(dir.file("work/Zelvoth.cfg"), "new");
    EXPECT_EQ(read_file(dir.file("links/store/Zelvoth.cfg")), "new");
    EXPECT_TRUE(fs::is_symlink(dir.file("work/Zelvoth.cfg")));
    EXPECT_TRUE(fs::is_symlink(dir.file("links/cfg")));
    // The first link still holds its relative text, not a resolved path.
    EXPECT_EQ(fs::read_symlink(dir.file("work/Zelvoth.cfg")), "../links/cfg");
    EXPECT_EQ(entries_of(dir.file("work")), std::set<std::string>{"Zelvoth.cfg"});
    EXPECT_EQ(entries_of(dir.file("links")), (std::set<std::string>{"cfg", "store"}));
    EXPECT_EQ(entries_of(dir.file("links/store")), std::set<std::string>{"Zelvoth.cfg"});
}

// Only the two names with the ended process ID, the exact target name and nothing after the last
// number are expected to go. Each kept name changes one part: a running process (this one, or
// process 1, which always runs), another file, a suffix, upper-case letters, a missing last field,
// no leading dot, or an extra prefix.
TEST(SafeFileWriter, ASaveRemovesOnlyTheTemporaryFilesThatKilledSavesOfTheSameFileLeft) {
    TempDir dir;
    // Forking a child that exits at once, then reaping it, gives a process ID with no running
    // process behind it.
    const pid_t gone = ::fork();  // a process that has ended
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    const std::set<std::string> left_by_killed_saves = {
        ".a.cfg.tmp-" + dead + "-0-1f2e-0",
        ".a.cfg.tmp-" + dead + "-12-abc-3",
    };
    const std::set<std::string> kept = {
        "a.cfg",
        ".a.cfg.tmp-" + alive + "-7-1f2e-0",  // a save in progress in this process
        ".a.cfg.tmp-1-0-1f2e-0",              // and in one that runs
        ".b.cfg.tmp-" + dead + "-0-1f2e-0",   // another file's
        ".a.cfg.tmp-" + dead + "-0-1f2e-0.bak",
        ".a.cfg.tmp-" + dead + "-0-1F2E-0",
        ".a.cfg.tmp-" + dead + "-0-1f2e",
        "a.cfg.tmp-" + dead + "-0-1f2e-0",
        ".x.a.cfg.tmp-" + dead + "-0-1f2e-0",
    };
    for (const auto* names : {&left_by_killed_saves, &kept}) {
        for (const std::string& name : *names) {
            write_file(dir.file(name), "x");
        }
    }
    write_file_safely(dir.file("a.cfg"), "new");
    EXPECT_EQ(dir.entries(), kept);
    EXPECT_EQ(read_file(dir.file("a.cfg")), "new");
}

TEST(SafeFileWriter, AReplacedFileKeepsItsOwnerGroupAndModeBits) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give the file to another user for this check";
    }
    TempDir dir;
    const std::string path = dir.file("a.cfg");
    write_file(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    // 04750 is 0750 plus the set-user-ID bit.
    ASSERT_EQ(::chmod(path.c_str(), 04750), 0);  // the set-user-ID bit goes with a change of owner
    write_file_safely(path, "new");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    // All twelve mode bits, set-user-ID included, must be the same after the replace.
    EXPECT_EQ(status.st_mode & 07777, 04750u);
    EXPECT_EQ(read_file(path), "new");
}

TEST(SafeFileWriter, SymbolicLinkLoopFails) {
    TempDir dir;
    fs::create_symlink("b", dir.file("a"));
    fs::create_symlink("a", dir.file("b"));
    // Two links that name each other make resolution fail with ELOOP, whose message is the text
    // checked, and no file is made.
    EXPECT_NE(error_of(dir.file("a"), "x").find("Too many levels of symbolic links"),
              std::string::npos);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"a", "b"}));
}

#endif

}  // namespace
}  // namespace zelvoth
