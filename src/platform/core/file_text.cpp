#include "platform/core/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace Platform {
namespace {

constexpr size_t kChunkBytes = 64 * 1024;

std::string SizeText(size_t bytes) {
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        : descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (descriptor >= 0) close(descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor() const { return descriptor; }

private:
    int descriptor;
};

}  // namespace

FileText ReadFileText(const std::string& path, size_t mostBytes) {
    FileText result;
    if (path.empty()) {
        result.error = "no file name was given";
        return result;
    }
    OpenFile file(path);
    if (file.Descriptor() < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    struct stat status {};
    if (fstat(file.Descriptor(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            result.error = "it is a directory";
            return result;
        }
        // The size of a regular file is known at once; pipes and devices are read to the cap.
        if (S_ISREG(status.st_mode) &&
            static_cast<unsigned long long>(status.st_size) > mostBytes) {
            result.error = "it is larger than " + SizeText(mostBytes);
            return result;
        }
    }
    std::string text;
    char chunk[kChunkBytes];
    while (true) {
        // One byte past the cap tells a file of exactly the cap from a longer one.
        size_t wanted = std::min(kChunkBytes, mostBytes + 1 - text.size());
        ssize_t got = read(file.Descriptor(), chunk, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = std::strerror(errno);
            return result;
        }
        if (got == 0) break;
        text.append(chunk, static_cast<size_t>(got));
        if (text.size() > mostBytes) {
            result.error = "it is larger than " + SizeText(mostBytes);
            return result;
        }
    }
    result.text = std::move(text);
    return result;
}

}  // namespace Platform
