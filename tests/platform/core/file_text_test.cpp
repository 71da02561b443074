#include "platform/core/file_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace Platform {
namespace {

TEST(FileTextTest, ReadsTheWholeFileUpToAndIncludingTheCap) {
    Testing::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"empty", ""},
                          {"short", "{\"a\": 1}\n"},
                          {"binary", std::string("a\0b\xff", 4)},
                          {"exactly the cap", std::string(100, 'x')}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = dir.File(std::string(test.name) + ".txt");
        Testing::WriteFile(path, test.bytes);
        FileText read = ReadFileText(path, 100);
        EXPECT_TRUE(read.IsRead()) << read.error;
        EXPECT_EQ(read.text, test.bytes);
    }
}

TEST(FileTextTest, RefusesWhatCannotBeReadWholeWithAReason) {
    Testing::TempDir dir;
    Testing::WriteFile(dir.File("big.txt"), std::string(101, 'x'));
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {{dir.File("missing.json"), "No such file or directory"},
                          {dir.Path(), "it is a directory"},
                          {dir.File("big.txt"), "it is larger than 100 bytes"},
                          // A device without end: reading must stop at the cap.
                          {"/dev/zero", "it is larger than 100 bytes"},
                          {"", "no file name was given"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        FileText read = ReadFileText(test.path, 100);
        EXPECT_FALSE(read.IsRead());
        EXPECT_EQ(read.error, test.reason);
        EXPECT_TRUE(read.text.empty());
    }
}

TEST(FileTextTest, TheDefaultCapIsSaidInMegabytes) {
    FileText read = ReadFileText("/dev/zero");
    EXPECT_EQ(read.error, "it is larger than 4 MB");
}

}  // namespace
}  // namespace Platform
