// The settings reader against files no editor would write: NUL bytes,
// invalid UTF-8, old Mac line endings, a directory or a FIFO at the path,
// and lines of a hundred megabytes.
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "machine_choices.h"
#include "settings.h"
#include "settings_file.h"
#include "subprocess.h"
#include "support/temp_dir.h"

namespace {

using zelvoth::ConfigReadError;
using zelvoth::SettingClass;
using zelvoth::test::replaced;
using zelvoth::test::TempDir;
using zelvoth::test::write_file;

// A record that differs from the factory one in its first and last fields,
// so a read that loads it can be told from one that left the defaults.
SettingClass distinct_record() {
    SettingClass record;
    record.speed_slow = 25.0;
    record.def_cooling = 75;
    return record;
}

std::string with_line_endings(const std::string& text, const std::string& ending) {
    std::string out;
    for (char c : text) {
        out += c == '\n' ? ending : std::string(1, c);
    }
    return out;
}

bool is_one_ascii_line(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7e || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    const char* failing_key;  // nullptr: reads fully; "": fails before any field
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileSettingsText : public testing::TestWithParam<ReaderCase> {};

TEST_P(HostileSettingsText, ReadsOrFailsAtTheRightPlace) {
    const ReaderCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    write_file(path, c.bytes);

    SettingClass record;
    if (c.failing_key == nullptr) {
        ASSERT_NO_THROW(read_config(record, path));
        EXPECT_EQ(record, distinct_record());
        return;
    }
    try {
        read_config(record, path);
        FAIL() << "the read succeeded";
    } catch (const ConfigReadError& e) {
        EXPECT_EQ(e.key(), c.failing_key);
        EXPECT_EQ(e.path(), path);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_TRUE(is_one_ascii_line(e.what())) << e.what();
    }
    // A failing field costs only itself; a file that fails whole costs all.
    const bool whole = std::string(c.failing_key).empty();
    EXPECT_EQ(record.def_cooling, whole ? SettingClass().def_cooling : 75);
}

const std::string& text() {
    static const std::string text = config_text(distinct_record());
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, HostileSettingsText,
    testing::Values(
        ReaderCase{"cr_only_line_endings", with_line_endings(text(), "\r"), nullptr},
        ReaderCase{"crlf_line_endings", with_line_endings(text(), "\r\n"), nullptr},
        ReaderCase{"nul_in_comment",
                   replaced(text(), "# z-offset", std::string("# z-\0offset", 11)), nullptr},
        // A reader working on C strings would stop at the NUL and take 0.2.
        ReaderCase{"nul_ends_value",
                   replaced(text(), "k_end = 0.2", std::string("k_end = 0.2\0 junk", 17)), "k_end"},
        ReaderCase{"nul_in_key",
                   replaced(text(), "speed_slow =", std::string("speed_slow\0 =", 13)),
                   "speed_slow"},
        ReaderCase{"nul_line_before_section", std::string("\0\n", 2) + text(), ""},
        ReaderCase{"invalid_utf8_in_comment",
                   replaced(text(), "# line width", "# line \xff\xfe width \xc3"), nullptr},
        ReaderCase{"invalid_utf8_in_real",
                   replaced(text(), "speed_fast = 100.0", "speed_fast = 100.0\xc3\x28"),
                   "speed_fast"},
        ReaderCase{"invalid_utf8_in_section_name",
                   replaced(text(), "[Config]",
                            "[Con\xe9"
                            "fig]"),
                   ""}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// A choice that is not one of its entries does not read, whatever bytes it
// holds: it keeps the factory choice, and the refusal is one ASCII line.
TEST(HostileSettingsChoice, InvalidUtf8DoesNotRead) {
    TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    SettingClass written = distinct_record();
    written.firmware = "Klipper";
    write_file(path,
               replaced(config_text(written), "firmware = Klipper", "firmware = Kl\xffipper"));

    SettingClass record;
    ASSERT_EQ(read_config_tolerant(record, path).unread.size(), 1U);
    EXPECT_EQ(record.firmware, zelvoth::factory_text(zelvoth::firmware_table));
    try {
        read_config(record, path);
        FAIL() << "the read succeeded";
    } catch (const ConfigReadError& e) {
        EXPECT_EQ(e.key(), "firmware");
        EXPECT_TRUE(is_one_ascii_line(e.what())) << e.what();
    }
}

// What the file system holds at the path is not a file: the read fails
// before any field, as for a missing file, naming the file, and changes
// nothing.
void expect_unreadable(const std::string& path) {
    SettingClass record = distinct_record();
    try {
        read_config(record, path);
        FAIL() << "the read succeeded";
    } catch (const ConfigReadError& e) {
        EXPECT_EQ(e.key(), "");
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(record, distinct_record());
}

TEST(SettingsPathNotAFile, DirectoryIsUnreadable) {
    TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(path)));
    expect_unreadable(path);
}

TEST(SettingsPathNotAFile, MissingFileIsUnreadable) {
    TempDir dir;
    expect_unreadable(dir.file("Zelvoth.cfg"));
}

#ifndef _WIN32  // FIFOs and fork() are POSIX only.
// Opening a FIFO for reading blocks until a writer comes, and none will.
// The read runs in a child under a watchdog, so a reader that blocks fails
// the test instead of hanging it.
TEST(SettingsPathNotAFile, FifoIsUnreadableAndDoesNotBlock) {
    TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::optional<int> outcome = zelvoth_test::run_in_child(
        [&] {
            expect_unreadable(path);
            return testing::Test::HasFailure() ? 1 : 0;
        },
        20);
    ASSERT_TRUE(outcome.has_value()) << "read_config blocked on a FIFO";
    EXPECT_EQ(*outcome, 0);
}
#endif

// Lines of 100 MB: the read must end, either by refusing the file or by
// reading it by the usual rules.
constexpr std::size_t huge = 100u << 20;

struct HugeCase {
    const char* name;
    std::string (*bytes)();
    void (*check_read)(const SettingClass&);  // nullptr: the read must fail
};

void PrintTo(const HugeCase& c, std::ostream* os) {
    *os << c.name;
}

class HugeSettingsFile : public testing::TestWithParam<HugeCase> {};

TEST_P(HugeSettingsFile, ReadEnds) {
    const HugeCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    write_file(path, c.bytes());

    SettingClass record;
    try {
        read_config(record, path);
        ASSERT_NE(c.check_read, nullptr) << "the read succeeded";
        c.check_read(record);
    } catch (const ConfigReadError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_LT(std::string(e.what()).size(), 1000u) << "the message repeats the huge line";
    }
}

const std::string huge_tuple_item = "1234567.125, ";
const std::size_t huge_tuple_items = huge / huge_tuple_item.size();

INSTANTIATE_TEST_SUITE_P(
    OneLine, HugeSettingsFile,
    testing::Values(
        HugeCase{"text_before_section", [] { return std::string(huge, 'x'); }, nullptr},
        HugeCase{"header_with_long_tail", [] { return "[Config]" + std::string(huge, 'x'); },
                 nullptr},
        HugeCase{"long_section_name", [] { return "[" + std::string(huge, 'a') + "]"; }, nullptr},
        // 1 followed by 100 M zeros is far beyond any double: infinity.
        HugeCase{"long_number",
                 [] {
                     return replaced(text(), "speed_slow = 25.0",
                                     "speed_slow = 1" + std::string(huge, '0'));
                 },
                 [](const SettingClass& record) { EXPECT_TRUE(std::isinf(record.speed_slow)); }},
        HugeCase{"long_tuple",
                 [] {
                     std::string items;
                     for (std::size_t i = 0; i < huge_tuple_items; ++i) {
                         items += huge_tuple_item;
                     }
                     return replaced(text(), "size = (140.0, 70.0)", "size = (" + items + ")");
                 },
                 [](const SettingClass& record) {
                     EXPECT_EQ(record.size.size(), huge_tuple_items);
                     EXPECT_EQ(record.size.back(), 1234567.125);
                 }}),
    [](const testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

}  // namespace
