/*
 * Drives the profile popup in a small scene built in code: a canvas holding a name field, a top
 * picture and three avatar cells. A test writes the preferences it needs, calls Build, then
 * switches the popup on, because the popup takes in the stored name and avatar as it opens. From
 * there the tests press avatars, close the popup or step frames, and read the outcome from the
 * preferences, the marks, the panel's scale and the analytics lines. The preference store lives in
 * a temporary directory and is installed globally for one test at a time.
 */
#include "game/screens/profile_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/player_pref_manager.h"
#include "game/screens/profile_pic_button.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/analytics_events.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace Brolt {
namespace {

using Prefs = PlayerPrefManager;

// The order matters: an index here is also the index into profPicSprites and profPicButtons, and
// the first name, "fox", is the one the popup falls back to.
const std::vector<std::string> kAvatarNames = {"fox", "cat", "frog"};

// The popup with three avatars, switched off as the scene holds it.
class ProfilePopupTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        store = Platform::PreferenceStore::Open(dir.Path());
        Platform::PlayerPrefs::Install(store.get());
        // Comes back as level_num=7 in the expected analytics lines.
        Prefs::SetInt(Prefs::CURRENT_LEVEL, 7);
    }
    void TearDown() override {
        // The base fixture is taken down while the store is still installed, so whatever ends
        // there can still reach the preferences. The global pointer is cleared before the store
        // member is destroyed.
        UITest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
    }

    void Build() {
        LoadTestScene([this](Platform::Scene& scene) {
            Platform::GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            Platform::GameObject& root = canvas.CreateChild("ProfilePopup");
            // Switched off before the popup component is added, so its opening work waits until a
            // test switches it on, when the references set at the end of this function are in
            // place.
            root.SetActive(false);
            Platform::RectTransform& panel = AddRect(root, "Panel", {}, {900.0f, 1200.0f});
            Platform::Image& field = AddImageRect(panel.gameObject(), "Name", {}, {600.0f, 100.0f});
            nameField = &field.gameObject().AddComponent<Platform::InputField>();
            nameField->textComponent = AddRect(field.gameObject(), "Text", {}, {560.0f, 100.0f})
                                           .gameObject()
                                           .AddComponent<Platform::Text>();
            profilePic = &AddImageRect(panel.gameObject(), "Pic", {0.0f, 400.0f}, {200.0f, 200.0f});
            popup = &root.AddComponent<ProfilePopup>();
            for (size_t index = 0; index < kAvatarNames.size(); ++index) {
                // Cells start at x = 0, 150 and 300 and are 140 wide, which leaves a gap of 10
                // between them.
                Platform::Image& cell = AddImageRect(panel.gameObject(), kAvatarNames[index],
                                                     {index * 150.0f, -300.0f}, {140.0f, 140.0f});
                Platform::Image& mark = AddImageRect(cell.gameObject(), "Mark", {}, {140.0f, 140.0f});
                // The marks start off, so one found on after opening was switched on by the code
                // under test.
                mark.gameObject().SetActive(false);
                auto& avatar = cell.gameObject().AddComponent<ProfilePicButton>();
                avatar.profilePicImage = AddImageRect(cell.gameObject(), "Pic", {}, {120.0f, 120.0f});
                avatar.profilePicSelectedImage = mark;
                avatar.profilPicButton = cell.gameObject().AddComponent<Platform::Button>();
                // The code point counts up from U+1F98A, so index 2 gives U+1F98C. The tests tell
                // sprites apart by name, so the glyph does not matter to them.
                popup->profPicSprites.push_back(
                    Platform::Sprite::Emoji(U'\U0001F98A' + static_cast<char32_t>(index),
                                            kAvatarNames[index]));
                popup->profPicButtons.emplace_back(avatar);
            }
            popup->popupRect = panel;
            popup->playerNameINputField = *nameField;
            popup->profilePic = *profilePic;
        });
    }

    // The frame after switching on lets per-frame work, such as refreshing the top picture, happen
    // before a test looks.
    void Open() {
        popup->gameObject().SetActive(true);
        Step();
    }

    ProfilePicButton& Avatar(size_t index) const { return *popup->profPicButtons[index].Get(); }
    bool IsMarked(size_t index) const {
        return Avatar(index).profilePicSelectedImage->gameObject().ActiveSelf();
    }
    // Gives one flag per avatar in kAvatarNames order, so a comparison also catches an old mark
    // left on beside the new one.
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        for (size_t index = 0; index < kAvatarNames.size(); ++index) marks.push_back(IsMarked(index));
        return marks;
    }
    std::vector<std::string> AnalyticsLines() const { return analytics.Lines("Profile_"); }
    float PanelScale() const { return popup->popupRect->transform().LocalScale().x; }

    Testing::TempDir dir;
    // Declared after dir, so it is destroyed first and its directory still exists at that moment.
    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::AnalyticsEventLog analytics;
    // These three point into the scene that Build loads. A second Build in the same test sets them
    // to the new scene's objects.
    ProfilePopup* popup = nullptr;
    Platform::InputField* nameField = nullptr;
    Platform::Image* profilePic = nullptr;
};

// marks follows the order of kAvatarNames. shownPic is the sprite name expected on top, which
// differs from storedPic when the popup falls back.
struct SelectionCase {
    const char* storedPic;
    std::vector<bool> marks;
    const char* shownPic;
};

TEST_F(ProfilePopupTest, FirstOpeningMarksTheStoredAvatar) {
    const SelectionCase cases[] = {
        {"", {true, false, false}, "fox"},
        {"frog", {false, false, true}, "frog"},
        // An avatar that no longer exists: the first picture is shown, no button is marked.
        {"unicorn", {false, false, false}, "fox"},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.storedPic);
        Prefs::SetString(Prefs::PLAYER_PIC, c.storedPic);
        // Built afresh for each case, so that every case is a first opening and no mark is left
        // from the one before.
        Build();
        Open();
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(profilePic->sprite.name, c.shownPic);
        // Button 1 carries sprite 1 whichever avatar is stored.
        EXPECT_EQ(Avatar(1).profilePicImage->sprite.name, "cat");
    }
}

TEST_F(ProfilePopupTest, GetSpriteByNameFallsBackToTheFirstAvatar) {
    Build();
    EXPECT_EQ(popup->GetSpriteByName("cat").name, "cat");
    EXPECT_EQ(popup->GetSpriteByName("").name, "fox");
    // The match is case-sensitive, so "Cat" counts as unknown and gives the first avatar.
    EXPECT_EQ(popup->GetSpriteByName("Cat").name, "fox");
    // With no sprites there is no first one to fall back to, and an empty sprite comes back.
    popup->profPicSprites.clear();
    EXPECT_TRUE(popup->GetSpriteByName("cat").IsEmpty());
}

TEST_F(ProfilePopupTest, AnAvatarPressStoresItAtOnceAndMovesTheMark) {
    Build();
    Open();
    // Opening logs an event of its own; clearing leaves just what the press adds.
    analytics.Clear();
    // The preference, the mark and the event are checked before any frame runs, so they must
    // change within the press. The top picture follows on the next frame.
    Avatar(2).profilPicButton->onClick.Invoke();
    EXPECT_EQ(Prefs::GetString(Prefs::PLAYER_PIC), "frog");
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(AnalyticsLines(),
              (std::vector<std::string>{"Profile_avatar_changed level_num=7 league_name="}));
    Step();
    EXPECT_EQ(profilePic->sprite.name, "frog");
}

TEST_F(ProfilePopupTest, TheTopPictureFollowsTheStoredAvatarEveryFrame) {
    Build();
    Open();
    // Written straight to the preferences with no press, so the picture can only change because
    // the popup reads the stored name again each frame.
    Prefs::SetString(Prefs::PLAYER_PIC, "cat");
    Step();
    EXPECT_EQ(profilePic->sprite.name, "cat");
}

TEST_F(ProfilePopupTest, OpeningFillsTheStoredNameGrowsThePanelAndReportsIt) {
    Prefs::SetString(Prefs::PLAYER_NAME, "Zed");
    Build();
    // Set to full size first, so that the 0 read after switching on must come from the popup
    // itself.
    popup->popupRect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Used instead of Open because Open also steps a frame, which would move the panel off its
    // starting scale.
    popup->gameObject().SetActive(true);
    EXPECT_EQ(PanelScale(), 0.0f);
    EXPECT_EQ(nameField->GetText(), "Zed");
    EXPECT_EQ(AnalyticsLines(),
              (std::vector<std::string>{"Profile_button_clicked level_num=7 league_name="}));
    Step(15);
    // OutBack overshoots on its way.
    EXPECT_GT(PanelScale(), 1.0f);
    Step(16);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

struct CloseCase {
    const char* typed;
    const char* stored;
};

TEST_F(ProfilePopupTest, ClosingStoresTheNameOrTheDefaultNameWhenEmpty) {
    const CloseCase cases[] = {{"", "Player"}, {"Ann", "Ann"}};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Differs from both expected results, so each case proves that closing wrote a name.
        Prefs::SetString(Prefs::PLAYER_NAME, "Old");
        Build();
        Open();
        nameField->SetText(c.typed);
        analytics.Clear();
        popup->OnClickCloseButton();
        EXPECT_EQ(Prefs::GetString(Prefs::PLAYER_NAME), c.stored);
        EXPECT_EQ(AnalyticsLines(),
                  (std::vector<std::string>{"Profile_name_changed level_num=7 league_name="}));
    }
}

TEST_F(ProfilePopupTest, ClosingShrinksThePanelAndSwitchesOffAfterATenthOfASecond) {
    Build();
    Open();
    // Lets the growth finish, so that a scale below 1 after closing comes from the shrinking and
    // not from an unfinished opening.
    Step(40);
    popup->OnClickCloseButton();
    // Part of the way through, the popup must still be on for the shrinking to be seen. The 7
    // frames after that, 12 in all, carry it past the end.
    Step(5);
    EXPECT_TRUE(popup->gameObject().ActiveSelf());
    EXPECT_LT(PanelScale(), 1.0f);
    Step(7);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
}

TEST_F(ProfilePopupTest, AClosedPopupNoLongerFollowsAvatarPresses) {
    Build();
    Open();
    popup->gameObject().SetActive(false);
    // The button itself is switched off with the popup; its press still reaches the event.
    ProfilePopup::profilePicIconSelected.Invoke(&Avatar(2));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace Brolt
