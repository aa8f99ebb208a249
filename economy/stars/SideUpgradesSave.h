#pragma once

#include <string>
#include <vector>

struct SideUpgradeSave {
    int index = 0;
    std::string upgradeName;
    bool isPurchased = false;
};

// The saved text of the side upgrades: {"sideUpgrades":[{"index":0,"upgradeName":"…","isPurchased":true}]}.
struct SideUpgradesSave {
    std::vector<SideUpgradeSave> sideUpgrades;

    std::string ToJson() const;
    // Throws std::runtime_error with the reason when the text is not such a record.
    static SideUpgradesSave FromJson(const std::string& text);
};
