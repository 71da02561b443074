#pragma once

#include <string>
#include <vector>

namespace Testing {

/// A fresh directory under the test temp dir, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    /// Names in the dir that start with `prefix`, sorted.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const;

private:
    std::string path;
};

}  // namespace Testing
