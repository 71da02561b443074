#pragma once

namespace Platform {
class GameObject;
}

namespace Ondel {
class TopBar;
}

namespace App {

namespace TopBarNames {
inline constexpr const char* kTopBar = "TopBar";
inline constexpr const char* kBalance = "CurrencyDisplay";
}  // namespace TopBarNames

/// The top bar across the top of `canvas`: the balance with its coin icon and plus (shop)
/// button on the left, settings and achievements on the right. The home screen's HomeScript
/// sets which of them show.
Ondel::TopBar& BuildTopBar(Platform::GameObject& canvas);

}  // namespace App
