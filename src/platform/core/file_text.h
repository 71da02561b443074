#pragma once

#include <cstddef>
#include <string>

namespace Platform {

/// The bytes of a file read whole, or why it could not be.
struct FileText {
    std::string text;
    std::string error;  // empty when the whole file was read
    bool IsRead() const { return error.empty(); }
};

/// Files the program is pointed at from outside (configuration, remote values) are a few KB;
/// anything far larger is a wrong path.
inline constexpr size_t kMostOutsideFileBytes = size_t{4} << 20;

/// Reads the file at `path` whole: a regular file, or a pipe or device read until it ends.
/// Errors, with a reason fit for a user: it does not exist or cannot be opened, it is a
/// directory, reading failed, or it holds more than `mostBytes` bytes (reading stops there,
/// so /dev/zero is refused too). Never throws.
FileText ReadFileText(const std::string& path, size_t mostBytes = kMostOutsideFileBytes);

}  // namespace Platform
