#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8_text.h"

namespace Platform {

std::string InputField::Limited(std::string candidate) const {
    if (characterLimit > 0 &&
        Utf8Text::CodepointCount(candidate) > static_cast<size_t>(characterLimit)) {
        candidate.resize(Utf8Text::OffsetOfIndex(candidate, static_cast<size_t>(characterLimit)));
    }
    return candidate;
}

void InputField::SetText(std::string newText) {
    std::string limited = Limited(std::move(newText));
    if (limited == text) return;
    SetTextWithoutNotify(std::move(limited));
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string newText) {
    text = Limited(std::move(newText));
    caretPosition = std::min(caretPosition, static_cast<int>(Utf8Text::CodepointCount(text)));
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (isFocused || !IsActiveAndEnabled() || !IsInteractable()) return;
    isFocused = true;
    textAtFocus = text;
    caretPosition = static_cast<int>(Utf8Text::CodepointCount(text));
    RestartBlink();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!isFocused) return;
    isFocused = false;
    UpdateLabel();
    onEndEdit.Invoke(text);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::RestartBlink() {
    blinkStartTime = Time::UnscaledTime();
}

bool InputField::HandleTyping() {
    std::string before = text;
    size_t count = Utf8Text::CodepointCount(text);
    size_t caret = std::min(static_cast<size_t>(caretPosition), count);
    bool caretMoved = false;

    const std::string& typed = Input::InputString();
    if (!typed.empty()) {
        size_t room = typed.size();
        if (characterLimit > 0) {
            size_t limit = static_cast<size_t>(characterLimit);
            room = count < limit ? limit - count : 0;
        }
        std::string accepted = Utf8Text::PrintableOnly(typed, room);
        if (!accepted.empty()) {
            text.insert(Utf8Text::OffsetOfIndex(text, caret), accepted);
            caret += Utf8Text::CodepointCount(accepted);
            count = Utf8Text::CodepointCount(text);
        }
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && caret > 0) {
        size_t from = Utf8Text::OffsetOfIndex(text, caret - 1);
        size_t to = Utf8Text::OffsetOfIndex(text, caret);
        text.erase(from, to - from);
        --caret;
        --count;
    }
    if (Input::GetKeyDown(KeyCode::Delete) && caret < count) {
        size_t from = Utf8Text::OffsetOfIndex(text, caret);
        size_t to = Utf8Text::OffsetOfIndex(text, caret + 1);
        text.erase(from, to - from);
        --count;
    }
    if (Input::GetKeyDown(KeyCode::Left) && caret > 0) {
        --caret;
        caretMoved = true;
    }
    if (Input::GetKeyDown(KeyCode::Right) && caret < count) {
        ++caret;
        caretMoved = true;
    }
    if (Input::GetKeyDown(KeyCode::Home)) {
        caretMoved = caret != 0;
        caret = 0;
    }
    if (Input::GetKeyDown(KeyCode::End)) {
        caretMoved = caretMoved || caret != count;
        caret = count;
    }
    bool isChanged = text != before;
    if (isChanged || caretMoved || static_cast<size_t>(caretPosition) != caret) RestartBlink();
    caretPosition = static_cast<int>(caret);
    return isChanged;
}

void InputField::Update() {
    Selectable::Update();
    if (!isFocused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (HandleTyping()) onValueChanged.Invoke(text);
    bool isCancel = Input::GetKeyDown(KeyCode::Escape);
    if (isCancel || Input::GetKeyDown(KeyCode::Return)) {
        if (isCancel && text != textAtFocus) {
            text = textAtFocus;
            caretPosition = static_cast<int>(Utf8Text::CodepointCount(text));
            onValueChanged.Invoke(text);
        }
        // Deselecting ends the edit through OnDeselect.
        EventSystem* events = EventSystem::Current();
        if (events != nullptr && events->CurrentSelectedGameObject() == &gameObject()) {
            events->SetSelectedGameObject(nullptr);
        }
        DeactivateInputField();
        return;
    }
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
    Text* label = textComponent.Get();
    if (label == nullptr) return;
    // What the player types is shown as typed: tags in it are letters, and the caret counts them.
    label->richText = false;
    label->text = text;
    bool isCaretOn = isFocused;
    if (isFocused && caretBlinkRate > 0.0f) {
        double phase = (Time::UnscaledTime() - blinkStartTime) * caretBlinkRate;
        isCaretOn = phase - std::floor(phase) < 0.5;
    }
    label->SetCaret(isCaretOn ? caretPosition : -1, caretColor);
}

}  // namespace Platform
