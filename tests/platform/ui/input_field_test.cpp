/*
 * Checks a text field from the user's side: taps give and take focus, and typed text and keys
 * reach the field as frames run. Results are read from the field's text, from the label that shows
 * it, and from two lists filled by the change and end-of-edit callbacks. Most tests tap the field
 * first, because typing without focus is ignored. Cyrillic text makes sure that limits and caret
 * positions count letters, not bytes.
 */
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using Platform::InputField;
using Platform::KeyCode;
using Platform::Vector2;

const Vector2 kOnField{540.0f, 960.0f};
// Lands on the background strip, which is centred 660 below the middle, at y = 300, and is 200
// high. The press therefore hits an image that is not the field.
const Vector2 kElsewhere{540.0f, 300.0f};

class InputFieldTest : public Testing::UITest {
protected:
    // Builds the field with its label and placeholder as children, and records each callback so
    // that tests can check the values and their order.
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            Platform::GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            AddImageRect(canvas, "Background", {0.0f, -660.0f}, {1080.0f, 200.0f});
            Platform::Image& box = AddImageRect(canvas, "Field", {}, {600.0f, 100.0f});
            field = &box.gameObject().AddComponent<InputField>();
            label = &AddRect(box.gameObject(), "Text", {}, {560.0f, 100.0f})
                         .gameObject()
                         .AddComponent<Platform::Text>();
            placeholder = &AddRect(box.gameObject(), "Placeholder", {}, {560.0f, 100.0f})
                               .gameObject()
                               .AddComponent<Platform::Text>();
            placeholder->text = "Name";
            field->textComponent = label;
            field->placeholder = placeholder;
            field->onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
            field->onEndEdit.Add([this](const std::string& text) { ends.push_back(text); });
        });
    }

    void Tap(Vector2 at) {
        input.Tap(at);
        Step(3);
    }

    void Type(const std::string& text) {
        input.Type(text);
        // One frame handles the whole string, so a call to Type leads to one change callback
        // however many letters it holds.
        Step();
    }

    void Press(KeyCode key) {
        input.PressKey(key);
        Step();
    }

    Platform::EventSystem* events = nullptr;
    InputField* field = nullptr;
    Platform::Text* label = nullptr;
    Platform::Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TakesTypingOnlyWhileFocused) {
    // Nothing has focus yet, so this text must be lost and not kept for the later tap.
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(placeholder->Enabled());

    Tap(kOnField);
    ASSERT_TRUE(field->IsFocused());
    Type("Ann");
    Type("a");
    EXPECT_EQ(field->GetText(), "Anna");
    EXPECT_EQ(label->text, "Anna");
    EXPECT_FALSE(placeholder->Enabled());
    // Two entries for four letters: one for each frame that brought text, each holding the full
    // text so far.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna"}));
}

TEST_F(InputFieldTest, TypedColourTagsShowAsLetters) {
    Tap(kOnField);
    Type("<color=#FF0000>x</color>");
    ASSERT_EQ(label->text, "<color=#FF0000>x</color>");
    // With rich text on, the tags would be taken as markup and vanish from what the user typed.
    EXPECT_FALSE(label->richText);
    std::vector<Testing::UiDrawCall> drawn =
        Device().CallsLabelled("text:<color=#FF0000>x</color>");
    ASSERT_EQ(drawn.size(), 1u) << "the whole typed text, tags and all, in one picture";
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePointsOfCyrillicText) {
    field->characterLimit = 5;
    Tap(kOnField);
    // Six letters against a limit of five: the last is cut off and the rest are kept.
    Type("Привет");
    EXPECT_EQ(field->GetText(), "Приве");
    Type("ж");
    EXPECT_EQ(field->GetText(), "Приве") << "full";
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "Прив") << "one whole letter (two bytes) goes";
    // There is room for one more letter, so only the first of the three is taken.
    Type("іт!");
    EXPECT_EQ(field->GetText(), "Приві");
}

TEST_F(InputFieldTest, EditKeysMoveTheCaretAndDeleteAroundIt) {
    Tap(kOnField);
    Type("Олег");
    // The caret starts behind the fourth letter and two steps left bring it to 2. Backspace then
    // removes the second letter and moves the caret to 1, while Delete removes the letter after
    // the caret and leaves it at 1.
    Press(KeyCode::Left);
    Press(KeyCode::Left);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "Оег");
    EXPECT_EQ(field->CaretPosition(), 1);
    Press(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "Ог");
    Press(KeyCode::Home);
    Type("«");
    Press(KeyCode::End);
    Type("»");
    EXPECT_EQ(field->GetText(), "«Ог»");
    Press(KeyCode::Home);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "«Ог»") << "nothing before the caret";
}

TEST_F(InputFieldTest, ControlCharactersAndMalformedBytesAreDropped) {
    Tap(kOnField);
    // The literals are split because a hex escape takes in every hex digit that follows, so "\xC3"
    // and "c" in one literal would merge. The first stray byte opens a two-byte character and the
    // last two open a three-byte one; neither is completed, and the "c" after the first must
    // survive.
    Type(std::string("a\tb\n\x7f") + "\xC3" + "c\xE2\x82");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndAPressElsewhereTakesFocus) {
    Tap(kOnField);
    Type("Ivo");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ivo"}));
    // Ending the edit also clears the selection, so the event system no longer points at the
    // field.
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    Type("x");
    EXPECT_EQ(field->GetText(), "Ivo");

    Tap(kOnField);
    ASSERT_TRUE(field->IsFocused());
    Tap(kElsewhere);
    EXPECT_FALSE(field->IsFocused());
    // The second edit changed nothing, yet its end is still reported.
    EXPECT_EQ(ends, (std::vector<std::string>{"Ivo", "Ivo"}));
}

TEST_F(InputFieldTest, EscapeRestoresTheTextFromBeforeTheEdit) {
    field->SetText("Greta");
    Tap(kOnField);
    // Focusing puts the caret at the end, so this removes the final "a" and the typing continues
    // from "Gret".
    Press(KeyCode::Backspace);
    Type("chen");
    EXPECT_EQ(field->GetText(), "Gretchen");
    Press(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "Greta");
    EXPECT_FALSE(field->IsFocused());
    // The end of the edit is reported with the restored text, not with what had been typed.
    EXPECT_EQ(ends.back(), "Greta");
}

TEST_F(InputFieldTest, CaretBlinksOnRealTimeWhileFocused) {
    field->caretBlinkRate = 2.0f;  // on 0.25 s, off 0.25 s
    Tap(kOnField);
    Type("ab");
    EXPECT_EQ(label->CaretIndex(), 2);
    Step(30);
    // An index of -1 means that no caret is shown. These 30 frames end in the off half of the
    // blink, and the next 25 reach the on half again.
    EXPECT_EQ(label->CaretIndex(), -1);
    Step(25);
    EXPECT_EQ(label->CaretIndex(), 2);
    Press(KeyCode::Return);
    EXPECT_EQ(label->CaretIndex(), -1);
}

TEST_F(InputFieldTest, SetTextIsCutToTheLimit) {
    field->characterLimit = 3;
    field->SetText("Ярослава");
    EXPECT_EQ(field->GetText(), "Яро");
    // Setting the text from code also calls the change callback, once and with the text already
    // cut.
    EXPECT_EQ(changes, (std::vector<std::string>{"Яро"}));
}

}  // namespace
