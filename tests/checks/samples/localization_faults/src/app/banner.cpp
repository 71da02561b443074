#include "app/banner.h"

void BuildBanner(Platform::RectTransform& rect, Platform::Text& label) {
    App::AddLocalizedText(rect, "no_banner_key", Platform::FontWeight::Bold, 40.0f);
    App::AddLocalizedOutlinedText(Place(rect, "Title"), "no_title_key",
                                  Platform::FontWeight::Black, 60.0f, 4.0f);
    App::Localize(label, "no_label_key");
    App::Localize(label, "oh_ho");
    App::AddLocalizedText(rect, keyOfTheBanner, Platform::FontWeight::Bold, 40.0f);
}
