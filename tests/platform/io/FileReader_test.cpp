#include "platform/io/FileReader.h"
#include "support/TempFolder.h"
#include "support/World.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mallard;

namespace {

TEST(FileReader, ReadsAreCappedSoAStrayHugeFileCannotFillMemory) {
    test::World world;
    const test::TempFolder folder;
    const std::filesystem::path file = folder / "ten.txt";
    std::ofstream(file) << "0123456789";
    EXPECT_EQ(readTextFile(file, 10), "0123456789");
    EXPECT_FALSE(readTextFile(file, 9));
    EXPECT_EQ(world.log().errors(),
              (std::vector<std::string>{file.string() + ": cannot be read: larger than 9 bytes"}));
}

// A device never ends and a FIFO without a writer would block the reader for ever: neither is read at all.
TEST(FileReader, OnlyRegularFilesAreReadAndAFifoDoesNotBlock) {
    test::World world;
    const test::TempFolder folder;
    const std::filesystem::path fifo = folder / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.json");
    EXPECT_FALSE(readTextFile("/dev/zero"));
    EXPECT_FALSE(readTextFile(fifo));
    EXPECT_FALSE(readTextFile(folder / "zero.json"));
    const std::string notRegular = ": cannot be read: it is not a regular file (a device, a pipe or a socket)";
    EXPECT_EQ(world.log().errors(), (std::vector<std::string>{"/dev/zero" + notRegular, fifo.string() + notRegular,
                                                              (folder / "zero.json").string() + notRegular}));
}

TEST(FileReader, AFolderOrAMissingFileSaysWhyItCannotBeRead) {
    test::World world;
    EXPECT_FALSE(readTextFile(std::filesystem::temp_directory_path()));
    EXPECT_FALSE(readTextFile("/nonexistent/x.json"));
    EXPECT_EQ(world.log().errors(),
              (std::vector<std::string>{std::filesystem::temp_directory_path().string() +
                                            ": cannot be read: it is a folder, not a file",
                                        "/nonexistent/x.json: cannot be read: No such file or directory"}));
}

TEST(FileReader, PrintableEscapesWhatWouldSplitOrCutALogLine) {
    // The explicit length of 8 keeps the zero byte and what follows it in the string. A lone \xc3
    // starts a UTF-8 sequence that is not finished, so it is escaped.
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {std::string("cut\0here", 8), "cut\\x00here"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"}, // UTF-8 stays as it is
        {"\xff\xfe half \xc3", "\\xff\\xfe half \\xc3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printable(c.text), c.printed) << c.printed;
}

TEST(FileReader, OnlyPlainNamesPickAFileInTheirFolder) {
    // Dots inside a name are accepted, since a..b does not lead out of the folder.
    for (const char* name : {"menu.json", "level 1.json", "a..b"})
        EXPECT_TRUE(isPlainFileName(name)) << name;
    for (const char* name : {"", "../x.json", "/etc/hostname", "sub/a.json", "a\\b", ".hidden", "a\nb"})
        EXPECT_FALSE(isPlainFileName(name)) << name;
}

} // namespace
