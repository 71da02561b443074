/*
 * Makes a uniquely named directory for a test, lists its entries by prefix and deletes it again
 * when the object goes.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Testing {

TempDir::TempDir() {
    std::string pattern = testing::TempDir() + "brolt-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    char* created = mkdtemp(buffer.data());
    EXPECT_NE(created, nullptr) << "mkdtemp failed for " << pattern;
    path = created != nullptr ? created : pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Filesystem errors land in `ignored` instead of being thrown out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

std::vector<std::string> TempDir::NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Testing
