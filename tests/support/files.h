#pragma once

#include <string>
#include <vector>

namespace Testing {

/// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
/// The names of the entries of `dir`, sorted.
std::vector<std::string> NamesIn(const std::string& dir);

}  // namespace Testing
