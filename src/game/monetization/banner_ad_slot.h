#pragma once

#include <memory>
#include <string>

namespace Platform {
class BannerView;
}

namespace Brolt {

/// The banner unit: one view at the bottom of the screen, adaptive full width.
class BannerAdSlot {
public:
    BannerAdSlot();
    ~BannerAdSlot();
    BannerAdSlot(const BannerAdSlot&) = delete;
    BannerAdSlot& operator=(const BannerAdSlot&) = delete;

    std::string adUnitId;

    void SetAdID(const std::string& id);
    /// Destroys any view first, then makes a new one for the unit.
    void CreateBannerView();
    void DestroyBannerView();
    /// Creates the view if there is none and loads it with a new request.
    void LoadAd();
    /// Notes each of the view's notifications in the log.
    void ListenToAdEvents();

    bool HasBannerView() const { return bannerView != nullptr; }

private:
    std::unique_ptr<Platform::BannerView> bannerView;
};

}  // namespace Brolt
