/*
 * Builds the ranking screen as one canvas: a backdrop, a trophy and title, a masked scrolling list
 * with a pinned row, and a covering panel that lists the leagues. BuildRow makes the pinned row
 * and also serves as the display's row template, so both kinds of row look alike. Rank, name,
 * score and title texts are left empty and handed over as references to the row and board
 * components. The root is switched off before the board component is added, and the board's fields
 * are set while it is off.
 */
#include "app/scenes/leaderboard_builder.h"

#include <string>

#include "app/scenes/ui_kit.h"
#include "game/screens/leaderboard_canvas.h"
#include "game/screens/leaderboard_display.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;
using Platform::TextAnchor;
using Platform::Vector2;

// Under the home screen (10), so its bars stay on top in the ranking tab; over play's HUD (0).
constexpr int kLeaderboardSortingOrder = 5;

constexpr Color kRowInk = Color::FromBytes(46, 18, 70);
// Handed to each row as its playerColor; the row's background itself starts out white.
constexpr Color kPlayerGold = Color::FromBytes(255, 206, 64);
constexpr Color kRankBadge = Color::FromBytes(112, 64, 160);
// Alpha 170 of 255, so about a third of the backdrop shows through the well.
constexpr Color kListWell = Color::FromBytes(24, 6, 36, 170);
constexpr Color kInfoBlue = Color::FromBytes(70, 150, 240);
constexpr Color kMutedText = Color::FromBytes(216, 204, 236);

// Reference units, from the top of the 1080 x 1920 canvas; the list ends above the bottom bar.
constexpr float kTitleTop = 240.0f;
constexpr float kListTop = 490.0f;
// 490 + 1190 = 1680, which leaves 240 of the canvas's 1920 units under the list.
constexpr float kListHeight = 1190.0f;
constexpr float kListWidth = 1000.0f;
constexpr float kRowHeight = 132.0f;
constexpr float kRowSpacing = 14.0f;
constexpr float kRowInset = 24.0f;

// Hangs the row from the parent's top edge, as wide as the parent less kRowInset on each side, 48
// in all. It sets no vertical position: that is left to the code that places the row.
Brolt::LeaderboardRow& BuildRow(GameObject& parent, const std::string& name) {
    RectTransform& rect = Platform::AddUIChild(parent, name);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-2.0f * kRowInset, kRowHeight});
    Platform::Image& background = AddPicture(rect, Color::White(), Sprite::RoundedRect(0.25f));

    RectTransform& badge = Platform::AddUIChild(rect.gameObject(), "Rank");
    badge.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    badge.SetAnchoredPosition({80.0f, 0.0f});
    badge.SetSizeDelta({104.0f, 104.0f});
    AddPicture(badge, kRankBadge, Sprite::Circle());
    Platform::Text& rank = AddText(FillParent(Platform::AddUIChild(badge.gameObject(), "Number")),
                                   "", FontWeight::Black, 46.0f);

    RectTransform& nameRect = Platform::AddUIChild(rect.gameObject(), "Name");
    nameRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With a centred pivot, taking 420 off the width and shifting 40 to the left gives a left
    // margin of 210 - 40 = 170 and a right one of 210 + 40 = 250. The name so starts clear of the
    // badge, which ends at 80 + 52 = 132.
    nameRect.SetSizeDelta({-420.0f, 0.0f});
    nameRect.SetAnchoredPosition({-40.0f, 0.0f});
    Platform::Text& nameText =
        AddText(nameRect, "", FontWeight::Bold, 50.0f, kRowInk, TextAnchor::MiddleLeft);
    // Names are typed by players: a tag in one shows as written.
    nameText.richText = false;

    RectTransform& cup = Platform::AddUIChild(rect.gameObject(), "Cup");
    cup.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    cup.SetAnchoredPosition({-60.0f, 0.0f});
    cup.SetSizeDelta({70.0f, 70.0f});
    AddPicture(cup, Color::White(), Sprite::Emoji(U'\U0001F3C6'));
    RectTransform& scoreRect = Platform::AddUIChild(rect.gameObject(), "Score");
    // Centred 200 from the right edge and 180 wide, the score ends 110 from that edge, while the
    // cup reaches in only to 60 + 35 = 95. Right alignment keeps the last digits lined up beside
    // the cup whatever the length of the score.
    scoreRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    scoreRect.SetAnchoredPosition({-200.0f, 0.0f});
    scoreRect.SetSizeDelta({180.0f, 100.0f});
    Platform::Text& score =
        AddText(scoreRect, "", FontWeight::Black, 52.0f, kRowInk, TextAnchor::MiddleRight);

    auto& row = rect.gameObject().AddComponent<Brolt::LeaderboardRow>();
    row.playerColor = kPlayerGold;
    row.background = background;
    row.rankText = rank;
    row.nameText = nameText;
    row.scoreText = score;
    return row;
}

// The circle sits on the same object as the Button, and the label fills it as a child. The centre
// is measured from the parent's middle, with y upwards.
Platform::Button& BuildRoundButton(GameObject& parent, const char* name, Vector2 center,
                                   Color color, const std::string& label) {
    RectTransform& rect =
        PlaceCentered(Platform::AddUIChild(parent, name), center, {110.0f, 110.0f});
    AddImage(rect, color, Sprite::Circle());
    Platform::Text& text = AddText(FillParent(Platform::AddUIChild(rect.gameObject(), "Label")),
                                   label, FontWeight::Black, 64.0f);
    text.shadow = true;
    return rect.gameObject().AddComponent<Platform::Button>();
}

// A dark cover over the whole canvas with the panel as its child, so switching the cover on or off
// takes everything with it. The component sits on the cover, not on the panel.
Brolt::LeaderboardPyramid& BuildPyramid(GameObject& root) {
    RectTransform& cover = FillParent(Platform::AddUIChild(root, LeaderboardNames::kPyramid));
    AddImage(cover, Color{0.0f, 0.0f, 0.0f, 0.7f});
    RectTransform& panel = PlaceCentered(Platform::AddUIChild(cover.gameObject(), "Panel"),
                                         {0.0f, 20.0f}, {960.0f, 1060.0f});
    AddImage(panel, kGradientTop, Sprite::RoundedRect(0.06f));
    AddLocalizedOutlinedText(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Title"), 0.0f,
                                          40.0f, 860.0f, 124.0f),
                             "leagues_title", FontWeight::Black, 90.0f, 6.0f, kTitleYellow);
    Platform::Text& hint = AddText(
        PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Hint"), 0.0f, 164.0f, 860.0f, 80.0f),
        "", FontWeight::Bold, 40.0f, kMutedText);
    hint.shadow = true;
    Localize(hint, "leagues_hint");

    // The top of the pyramid is the last league: narrow and bright; wide and calm below.
    for (int rank = Brolt::LeaderboardCanvas::kLeagueCount - 1; rank >= 0; --rank) {
        const Brolt::League& league = Brolt::LeaderboardCanvas::kLeagues[rank];
        // Counts steps from the top down, the reverse of rank: the last league has level 0.
        const int level = Brolt::LeaderboardCanvas::kLeagueCount - 1 - rank;
        // Each step down adds 30 units: 640 for the last league, 670 for the one below it.
        const float width = 640.0f + 30.0f * static_cast<float>(level);
        // Runs from 1 at the last league to 0 at the first, so the colour goes from (1.0, 0.78,
        // 0.2) to (0.36, 0.22, 0.62). It divides by the league count less one, so there must be at
        // least two leagues.
        const float t = static_cast<float>(rank) / (Brolt::LeaderboardCanvas::kLeagueCount - 1);
        const Color color{0.36f + 0.64f * t, 0.22f + 0.56f * t, 0.62f - 0.42f * t, 1.0f};
        // Steps are 68 high on a pitch of 78, starting at 250. Ten of them end at 250 + 9 * 78 +
        // 68 = 1020, inside the panel's 1060; an eleventh would end at 1098, so more leagues than
        // that need a taller panel or a tighter pitch.
        RectTransform& step =
            PlaceFromTop(Platform::AddUIChild(panel.gameObject(), std::string(league.boardID)),
                         0.0f, 250.0f + 78.0f * static_cast<float>(level), width, 68.0f);
        AddPicture(step, color, Sprite::RoundedRect(0.3f));
        // The top league is told by its maxScore and gets fixed text, so the 900 has to be changed
        // by hand if that league's lower bound moves. A lower bound of 1 is shown as 0: a league
        // from 1 to 99 would read 0-99.
        const std::string band = league.maxScore == Brolt::LeaderboardCanvas::MAX_LEGENDARY
                                     ? "900+"
                                     : std::to_string(league.minScore == 1 ? 0 : league.minScore) +
                                           "-" + std::to_string(league.maxScore);
        // The league's name at the left of its step and its cups at the right.
        RectTransform& nameRect = FillParent(Platform::AddUIChild(step.gameObject(), "Label"));
        nameRect.SetOffsetMin({24.0f, 0.0f});
        nameRect.SetOffsetMax({-190.0f, 0.0f});
        Platform::Text& label =
            AddText(nameRect, "", FontWeight::Black, 36.0f, Color::White(), TextAnchor::MiddleLeft);
        label.shadow = true;
        Localize(label, league.titleKey);
        RectTransform& bandRect =
            AnchorRight(Platform::AddUIChild(step.gameObject(), "Band"), 24.0f, 160.0f, 68.0f);
        AddText(bandRect, band, FontWeight::Black, 36.0f, Color::White(), TextAnchor::MiddleRight)
            .shadow = true;
    }

    auto& pyramid = cover.gameObject().AddComponent<Brolt::LeaderboardPyramid>();
    // The panel's half size is 480 by 530, so a button 110 across centred at (410, 460) ends 15
    // units inside its top and right edges.
    pyramid.closeBtn = BuildRoundButton(panel.gameObject(), "CloseButton", {410.0f, 460.0f},
                                        Color::FromBytes(230, 70, 90), "\u00D7");
    cover.gameObject().SetActive(false);
    return pyramid;
}

}  // namespace

Brolt::LeaderboardCanvas& BuildLeaderboardCanvas(Platform::Scene& scene, Platform::Camera& camera) {
    GameObject& root = scene.CreateGameObject(LeaderboardNames::kCanvas);
    AddCameraCanvas(root, camera, kLeaderboardSortingOrder, kCanvasPlaneDistance);
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    RectTransform& backdrop = FillParent(Platform::AddUIChild(root, "Backdrop"));
    // Opaque bands alone: one layer of fill over the field is what the software renderer pays.
    AddGradientBands(backdrop.gameObject(), Color::FromBytes(62, 24, 88),
                     Color::FromBytes(30, 8, 44), 12);

    AddPicture(PlaceFromTop(Platform::AddUIChild(root, "Trophy"), 0.0f, kTitleTop, 120.0f, 120.0f),
               Color::White(), Sprite::Emoji(U'\U0001F3C6'));
    RectTransform& titleRect = Platform::AddUIChild(root, "Title");
    PlaceFromTop(titleRect, 0.0f, kTitleTop + 115.0f, 760.0f, 110.0f);
    Platform::Text& title =
        AddOutlinedText(titleRect, "", FontWeight::Black, 84.0f, 6.0f, kTitleYellow);
    // 960 - 240 - 170 puts the centre 550 above the canvas's middle, which is 410 below its top:
    // level with the middle of the title, which spans 355 to 465.
    Platform::Button& info = BuildRoundButton(
        root, LeaderboardNames::kInfoButton, {440.0f, 960.0f - kTitleTop - 170.0f}, kInfoBlue, "i");

    RectTransform& well = PlaceFromTop(Platform::AddUIChild(root, "ListWell"), 0.0f, kListTop,
                                       kListWidth, kListHeight);
    AddPicture(well, kListWell, Sprite::RoundedRect(0.04f));
    RectTransform& scrollRect =
        FillParent(Platform::AddUIChild(well.gameObject(), LeaderboardNames::kScroll), 10.0f);
    // Fully transparent: it shows nothing but gives the whole scroll area, gaps between rows
    // included, a graphic that drags can hit.
    AddImage(scrollRect, Color{0.0f, 0.0f, 0.0f, 0.0f});
    scrollRect.gameObject().AddComponent<Platform::RectMask2D>();
    RectTransform& content =
        Platform::AddUIChild(scrollRect.gameObject(), LeaderboardNames::kContent);
    // Anchors and pivot sit on the top edge, so the content, which starts with no height, grows
    // downwards and keeps its first row at the top.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    auto& scroll = scrollRect.gameObject().AddComponent<Platform::ScrollRect>();
    scroll.content = content;
    scroll.horizontal = false;
    scroll.movementType = Platform::MovementType::Clamped;
    scroll.scrollSensitivity = 60.0f;

    // A child of the scroll area and not of the content, so it stays put while the list moves. It
    // comes after the content, so it draws over the rows.
    Brolt::LeaderboardRow& pinned = BuildRow(scrollRect.gameObject(), LeaderboardNames::kPinnedRow);
    RectTransform* pinnedRect = RectTransform::Of(pinned.gameObject());
    // BuildRow hangs a row from the top; this turns it round to rest 8 units above the bottom
    // edge. The width set there still holds, as the anchors still span the parent.
    pinnedRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    pinnedRect->SetPivot({0.5f, 0.0f});
    pinnedRect->SetAnchoredPosition({0.0f, 8.0f});
    pinned.gameObject().SetActive(false);

    auto& display = scrollRect.gameObject().AddComponent<Brolt::LeaderboardDisplayExtension>();
    display.scrollRect = scroll;
    display.leaderboardIgnoreLayoutEntry = pinned;
    // The same constant is the height BuildRow gives a row, so the display's figure and the real
    // rows agree.
    display.rowHeight = kRowHeight;
    display.rowSpacing = kRowSpacing;
    display.rowTemplate = [](GameObject& parent) -> Brolt::LeaderboardRow& {
        return BuildRow(parent, "Row");
    };

    // Built after the list and the title, so its cover draws over them.
    Brolt::LeaderboardPyramid& pyramid = BuildPyramid(root);
    // Switched off before the board is added, so that the board first wakes with the fields below
    // already set.
    root.SetActive(false);
    auto& board = root.AddComponent<Brolt::LeaderboardCanvas>();
    board.leaderboardPyramidCanvas = pyramid.gameObject();
    board.canvasGroup = group;
    board.titleText = title;
    board.leaderboardDisplayExtension = display;
    board.iBtn = info;
    return board;
}

}  // namespace App
