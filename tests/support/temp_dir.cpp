#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

namespace Testing {

TempDir::TempDir() {
    std::string pattern = testing::TempDir() + "brolt-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    char* created = mkdtemp(buffer.data());
    EXPECT_NE(created, nullptr) << "mkdtemp failed for " << pattern;
    path = created != nullptr ? created : pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace Testing
