#include "game/greeting.h"

void Greeting::Show() {
    Norvik::Localization::LocalizationHandler::GetLocalizedString("level_x");
    title->text = Norvik::Localization::LocalizationHandler::GetLocalizedString(
        "no_such_key");
    Norvik::Localization::LocalizeLabel(*Find(root, "Title"), "missing_title", {});
    Norvik::Localization::LocalizeLabel(*label, "oh_ho");
    script->UpdateTextWithId("absent_key");
    // Norvik::Localization::LocalizationHandler::GetLocalizedString("commented_out");
    /* script->UpdateTextWithId("also_commented"); */
    Norvik::Localization::LocalizationHandler::GetLocalizedString("42");
    Norvik::Localization::LocalizationHandler::GetLocalizedString(keyOfTheDay);
    Norvik::Localization::LocalizationHandler::GetLocalizedString("prefix_" + suffix);
    BuildPopupFrame(root, popup, "frame_title", 460.0f, title, close);
    AddPopupButton(panel, "buttonOk", "", kBlue, rect, label);  // no label
    AddPopupButton(panel, "buttonGo", "go_button", kBlue, rect, label);
    container.quit = ClosableTemplate<Ondel::QuitGamePopup>("closable_title");
}
