#include "platform/input/scripted/scripted_input_source.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace Platform {
namespace {

struct KeyName {
    std::string_view name;
    KeyCode key;
};

constexpr KeyName kKeyNames[] = {
    {"Escape", KeyCode::Escape}, {"Back", KeyCode::Escape},  {"Backspace", KeyCode::Backspace},
    {"Return", KeyCode::Return}, {"Enter", KeyCode::Return}, {"Left", KeyCode::Left},
    {"Right", KeyCode::Right},   {"Home", KeyCode::Home},    {"End", KeyCode::End},
    {"Delete", KeyCode::Delete}, {"Space", KeyCode::Space},
};

std::string_view Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Splits off the first word; `rest` keeps what follows it, trimmed.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return word;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view word) {
    Number value{};
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<Vector2> ParsePosition(std::string_view& rest) {
    std::optional<float> x = ParseNumber<float>(NextWord(rest));
    std::optional<float> y = ParseNumber<float>(NextWord(rest));
    if (!x || !y) return std::nullopt;
    return Vector2(*x, *y);
}

struct ParsedAction {
    InputEvent event;
    bool isAtLastPosition = false;
};

std::optional<ParsedAction> ParseAction(std::string_view action, std::string_view rest) {
    if (action == "text") {
        if (rest.empty()) return std::nullopt;
        return ParsedAction{InputEvent::Text(std::string(rest))};
    }
    if (action == "key") {
        std::string_view name = NextWord(rest);
        if (!rest.empty()) return std::nullopt;
        for (const KeyName& entry : kKeyNames) {
            if (entry.name == name) return ParsedAction{InputEvent::KeyDown(entry.key)};
        }
        return std::nullopt;
    }
    if (action == "up" && rest.empty()) return ParsedAction{InputEvent::PointerUp({}), true};
    std::optional<Vector2> position = ParsePosition(rest);
    if (!position || !rest.empty()) return std::nullopt;
    if (action == "scroll") return ParsedAction{InputEvent::Scroll(*position)};
    if (action == "down") return ParsedAction{InputEvent::PointerDown(*position)};
    if (action == "move") return ParsedAction{InputEvent::PointerMove(*position)};
    if (action == "up") return ParsedAction{InputEvent::PointerUp(*position)};
    return std::nullopt;
}

}  // namespace

void ScriptedInputSource::Queue(InputEvent event) {
    bool isPointerEvent = event.type == InputEventType::PointerDown ||
                          event.type == InputEventType::PointerMove ||
                          event.type == InputEventType::PointerUp;
    if (isPointerEvent) lastPosition = event.position;
    queued.push_back(std::move(event));
}

void ScriptedInputSource::Press(Vector2 position) {
    Queue(InputEvent::PointerDown(position));
}

void ScriptedInputSource::MoveTo(Vector2 position) {
    Queue(InputEvent::PointerMove(position));
}

void ScriptedInputSource::Release() {
    Queue(InputEvent::PointerUp(lastPosition));
}

void ScriptedInputSource::Release(Vector2 position) {
    Queue(InputEvent::PointerUp(position));
}

void ScriptedInputSource::Tap(Vector2 position) {
    Press(position);
    Release(position);
}

void ScriptedInputSource::PressKey(KeyCode key) {
    Queue(InputEvent::KeyDown(key));
}

void ScriptedInputSource::Type(std::string text) {
    Queue(InputEvent::Text(std::move(text)));
}

void ScriptedInputSource::Scroll(Vector2 notches) {
    Queue(InputEvent::Scroll(notches));
}

void ScriptedInputSource::AddStep(int64_t frame, InputEvent event) {
    InsertStep(Step{frame, std::move(event), false});
}

void ScriptedInputSource::InsertStep(Step step) {
    // Stable: steps of one frame keep the order they were added in.
    auto at = std::upper_bound(
        steps.begin() + static_cast<std::ptrdiff_t>(nextStep), steps.end(), step.frame,
        [](int64_t frame, const Step& other) { return frame < other.frame; });
    steps.insert(at, std::move(step));
}

bool ScriptedInputSource::LoadScript(std::string_view script) {
    bool isClean = true;
    int lineNumber = 0;
    while (!script.empty()) {
        size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        ++lineNumber;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        std::string_view rest = line;
        std::optional<int64_t> frame = ParseNumber<int64_t>(NextWord(rest));
        std::string_view action = NextWord(rest);
        std::optional<ParsedAction> parsed =
            frame && *frame >= 0 ? ParseAction(action, rest) : std::nullopt;
        if (!parsed) {
            LOG_WARNING("input", "input script line " + std::to_string(lineNumber) +
                                     " skipped: \"" + std::string(line) + "\"");
            isClean = false;
            continue;
        }
        InsertStep(Step{*frame, std::move(parsed->event), parsed->isAtLastPosition});
    }
    return isClean;
}

bool ScriptedInputSource::IsScriptFinished() const {
    return nextStep >= steps.size();
}

void ScriptedInputSource::TakeEvents(std::vector<InputEvent>& into) {
    int64_t frame = Time::FrameCount();
    while (nextStep < steps.size() && steps[nextStep].frame <= frame) {
        const Step& step = steps[nextStep++];
        InputEvent event = step.event;
        if (step.isAtLastPosition) event.position = lastPosition;
        Queue(std::move(event));
    }
    for (InputEvent& event : queued) into.push_back(std::move(event));
    queued.clear();
}

void ScriptedInputSource::Reset() {
    queued.clear();
    nextStep = 0;
    lastPosition = {};
}

}  // namespace Platform
