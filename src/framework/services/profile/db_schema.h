#pragma once

#include <string>
#include <string_view>

namespace Ondel {

/// The names of the cloud layout: a user's node is "u"/<user id>, and under it the profile's
/// fields by the same short names as the stored profile JSON. The names are the stored format.
class DBSchema {
public:
    DBSchema() = delete;

    struct Node {
        static constexpr std::string_view Users = "u";
        static constexpr std::string_view Themes = "t";
        static constexpr std::string_view CurrentTheme = "ct";
        static constexpr std::string_view Modes = "m";
        static constexpr std::string_view Economy = "e";
        static constexpr std::string_view Coins = "c";
        static constexpr std::string_view BestScore = "bs";
        static constexpr std::string_view RemoveAds = "ra";
        static constexpr std::string_view OS = "o";
        static constexpr std::string_view VersionCode = "v";
        static constexpr std::string_view DailyReward = "dr";
        static constexpr std::string_view TimeStamp = "ts";
        static constexpr std::string_view Achivement = "a";
        static constexpr std::string_view BestScoreBreakCount = "sb";
        static constexpr std::string_view LineBreakCount = "lb";
        static constexpr std::string_view PendingCoins = "pc";
    };

    struct Value {
        /// The platform code this build writes.
        static constexpr int CurrentOS = 1;
        static constexpr int ModeUnlock = 1;
        static constexpr int ModeCongratulationPopupShown = 2;
        static constexpr int ThemeUnlock = 1;
        /// The app's version code from the platform's package information, read on first use
        /// in a run; -1 when that query fails.
        static int VersionCode();
    };

    struct ThemesId {
        static constexpr std::string_view Default = "d";
        static constexpr std::string_view Wood = "w";
        static constexpr std::string_view Candy = "c";
        static constexpr std::string_view Pyramid = "p";
        static constexpr std::string_view Animal = "a";
    };

    struct ModesId {
        static constexpr std::string_view Classic = "c";
        static constexpr std::string_view Servival = "s";
        static constexpr std::string_view Timer = "t";
        static constexpr std::string_view Advance = "a";
        static constexpr std::string_view Tutorial = "w";
    };

    struct DBUrls {
        /// The root address of the cloud realtime database, from configuration; "" (the cloud
        /// is off) until boot sets it. Addresses never live in code.
        static std::string DefaultUrl();
        static void SetDefaultUrl(std::string_view url);
    };

    /// Back to a fresh run: the version code unread, no database address.
    static void Reset();
};

}  // namespace Ondel
