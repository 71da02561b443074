#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/render/color.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Graphic;
class Text;

/// A one-line text box. A press on it gives it focus; a press anywhere else, Return or Escape
/// takes it away (Escape also restores the text it had when focused). While focused it takes
/// typed text (Input::InputString) and the edit keys (Backspace, Delete, Left, Right, Home, End)
/// each frame, shows a blinking caret and raises onValueChanged after each frame that changed
/// the text; onEndEdit is raised when focus goes. characterLimit counts code points (0: none).
/// The placeholder is shown while the text is empty.
class InputField : public Selectable {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    /// Blinks per second of real time; 0 keeps the caret on.
    float caretBlinkRate = 0.85f;
    Color caretColor = Color::White();
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    /// Cut to characterLimit; raises onValueChanged when the text changes.
    void SetText(std::string newText);
    void SetTextWithoutNotify(std::string newText);
    bool IsFocused() const { return isFocused; }
    /// Code points before the caret.
    int CaretPosition() const { return caretPosition; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string Limited(std::string candidate) const;
    /// Applies this frame's typing and keys; true when the text changed.
    bool HandleTyping();
    void UpdateLabel();
    void RestartBlink();

    std::string text;
    std::string textAtFocus;
    int caretPosition = 0;
    bool isFocused = false;
    double blinkStartTime = 0.0;
};

}  // namespace Platform
