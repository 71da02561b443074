#include "platform/services/desktop/desktop_device_services.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/core/log.h"

namespace Platform {
namespace {

#ifdef BROLT_VERSION_NAME
constexpr const char* kVersionName = BROLT_VERSION_NAME;
#else
constexpr const char* kVersionName = "";
#endif
#ifdef BROLT_VERSION_CODE
constexpr int kVersionCode = BROLT_VERSION_CODE;
#else
// A build that does not say its version code reports the package query as failed.
constexpr int kVersionCode = -1;
#endif

// Language subtags are two or three letters; registered ones go up to eight.
constexpr size_t kMinLanguageLength = 2;
constexpr size_t kMaxLanguageLength = 8;

constexpr const char* kBrowserLauncher = "xdg-open";

bool IsSdlVideoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

DesktopDeviceServices::DesktopDeviceServices(bool startsOffline)
    : isOffline(startsOffline), processLauncher(&DesktopDeviceServices::LaunchDetachedProcess) {}

bool DesktopDeviceServices::IsNetworkReachable() const {
    return !isOffline;
}

void DesktopDeviceServices::SetOffline(bool isOfflineNow) {
    isOffline = isOfflineNow;
}

std::string DesktopDeviceServices::SystemLanguage() const {
    return LanguageFromLocaleVariables(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                       std::getenv("LANG"));
}

std::string DesktopDeviceServices::LanguageFromLocaleVariables(const char* lcAll,
                                                               const char* lcMessages,
                                                               const char* lang) {
    // POSIX: an empty variable counts as unset, so the next one decides.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && value[0] != '\0') return LanguageFromLocale(value);
    }
    return "";
}

std::string DesktopDeviceServices::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "C" || language == "POSIX") return "";
    if (language.size() < kMinLanguageLength || language.size() > kMaxLanguageLength) return "";
    std::string code;
    for (char c : language) {
        if (c >= 'A' && c <= 'Z') {
            code += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            code += c;
        } else {
            return "";
        }
    }
    return code;
}

std::string DesktopDeviceServices::AppVersionName() const {
    return kVersionName;
}

int DesktopDeviceServices::AppVersionCode() const {
    return kVersionCode;
}

int DesktopDeviceServices::PlatformApiLevel() const {
    return 0;
}

void DesktopDeviceServices::SetProcessLauncher(ProcessLauncher launcher) {
    processLauncher =
        launcher ? std::move(launcher) : &DesktopDeviceServices::LaunchDetachedProcess;
}

bool DesktopDeviceServices::LaunchUrl(const std::string& url) {
    // The address is one argument of its own, never shell text.
    bool isStarted = processLauncher({kBrowserLauncher, url});
    if (!isStarted) LOG_WARNING("device", std::string("could not start ") + kBrowserLauncher);
    return isStarted;
}

bool DesktopDeviceServices::LaunchDetachedProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    // Everything the children need is built before fork: after it only async-signal-safe calls.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int statusPipe[2];
    if (pipe2(statusPipe, O_CLOEXEC) != 0) return false;

    pid_t child = fork();
    if (child < 0) {
        close(statusPipe[0]);
        close(statusPipe[1]);
        return false;
    }
    if (child == 0) {
        close(statusPipe[0]);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execvp(args[0], args.data());
            int execError = errno;
            ssize_t written = write(statusPipe[1], &execError, sizeof execError);
            (void)written;
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }

    close(statusPipe[1]);
    // The middle child exits at once; the program itself is adopted by init, so this wait and
    // the read below last only until the exec.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t readCount = 0;
    do {
        readCount = read(statusPipe[0], &execError, sizeof execError);
    } while (readCount < 0 && errno == EINTR);
    close(statusPipe[0]);

    bool isForked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return isForked && readCount == 0;
}

void DesktopDeviceServices::SetClipboardText(const std::string& text) {
    memoryClipboard = text;
    if (IsSdlVideoUp() && SDL_SetClipboardText(text.c_str()) != 0) {
        LOG_WARNING("device", std::string("clipboard write failed: ") + SDL_GetError());
    }
}

std::string DesktopDeviceServices::ClipboardText() const {
    if (!IsSdlVideoUp()) return memoryClipboard;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return "";
    std::string result(text);
    SDL_free(text);
    return result;
}

void DesktopDeviceServices::Haptic(const HapticPattern& pattern) {
    LOG_DEBUG("device", "haptic " + DescribePattern(pattern));
}

std::string DesktopDeviceServices::DescribePattern(const HapticPattern& pattern) {
    if (pattern.steps.empty()) return "(empty pattern)";
    std::string text;
    for (const HapticStep& step : pattern.steps) {
        if (!text.empty()) text += "; ";
        text += "pause " + std::to_string(step.pauseMillis) + " ms, pulse " +
                std::to_string(step.pulseMillis) + " ms at " + std::to_string(step.amplitude);
    }
    return text;
}

}  // namespace Platform
