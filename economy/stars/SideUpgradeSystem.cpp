/*
 * Keeps the list of one-off upgrades and moves each from unpurchased to purchased. A purchase
 * checks the flag, the money and the needed station, then sets the flag, takes the price and
 * raises the events, with the effect sometimes delayed. Saving stores just position, name and
 * flag, so loading restores flags without running any effect, and Start then re-applies the
 * effects of flags already set. A separate path builds the list from CSV text, using the small
 * parsing helpers at the top.
 */
#include "economy/stars/SideUpgradeSystem.h"

#include "economy/stars/SideUpgradesSave.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "framework/data/SaveData.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// The length is last + 1 - first: for "  ab " first is 2 and last is 3, so two characters are
// kept. Stripping '\r' lets lines with Windows endings pass, since the file is read in binary.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Empty parts are kept so that column positions hold: "a,,b" gives three parts, and empty text
// gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// "2.5k" is 2500: the last of k, m, b that the text contains sets the factor and is dropped.
std::optional<float> ParsePrice(std::string column) {
    float factor = 1.0F;
    for (const auto& [letter, letterFactor] :
         {std::pair{'k', 1e3F}, std::pair{'m', 1e6F}, std::pair{'b', 1e9F}}) {
        if (column.find(letter) != std::string::npos) {
            factor = letterFactor;
            std::erase(column, letter);
        }
    }
    // Trimming comes after the letter is dropped, so "2.5 k" becomes "2.5 " and then "2.5"; a
    // space left at the end would fail the end-of-text check below.
    std::istringstream stream(Trim(column));
    // The classic locale keeps '.' as the decimal point whatever the global locale is.
    stream.imbue(std::locale::classic());
    float number = 0.0F;
    // The number must reach the end of the text, so "12x" is refused, as is an empty column.
    if (!(stream >> number) || !stream.eof()) {
        return std::nullopt;
    }
    return number * factor;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// A path with an extension is read exactly as given; one without is tried as .csv first and then
// as .txt.
std::optional<std::string> ReadContentText(const std::filesystem::path& contentDir, const std::string& path) {
    const std::filesystem::path resource = contentDir / path;
    if (resource.has_extension()) {
        return ReadText(resource);
    }
    for (const char* extension : {".csv", ".txt"}) {
        std::filesystem::path candidate = resource;
        candidate += extension;
        if (auto text = ReadText(candidate)) {
            return text;
        }
    }
    return std::nullopt;
}

} // namespace

void SideUpgradeSystem::Start() {
    for (SideUpgrade& upgrade : sideUpgrades) {
        if (upgrade.isPurchased) {
            upgrade.onAlreadyPurchased.Invoke();
        }
    }
}

// Compares addresses, not contents, so a copy of a listed upgrade gives -1.
int SideUpgradeSystem::IndexOf(const SideUpgrade& upgrade) const {
    for (std::size_t i = 0; i < sideUpgrades.size(); ++i) {
        if (&sideUpgrades[i] == &upgrade) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer leads into the vector's own storage, so don't keep it across a reload of the list.
SideUpgrade* SideUpgradeSystem::At(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sideUpgrades.size()) {
        return nullptr;
    }
    return &sideUpgrades[static_cast<std::size_t>(index)];
}

bool SideUpgradeSystem::IsPurchased(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= sideUpgrades.size()) {
        return false;
    }
    return sideUpgrades[static_cast<std::size_t>(index)].isPurchased;
}

bool SideUpgradeSystem::PurchaseUpgrade(SideUpgrade& upgrade) {
    // Buying again succeeds without charging or raising any event.
    if (upgrade.isPurchased) {
        return true;
    }
    // A price equal to the balance is accepted.
    if (upgrade.upgradePrice > SaveData::Money() || !upgrade.WorkstationUnlocked()) {
        return false;
    }
    // Set before the events run, so a handler that asks IsPurchased sees true and a nested
    // purchase of the same upgrade returns early instead of charging twice.
    upgrade.isPurchased = true;
    SaveData::SetMoney(SaveData::Money() - upgrade.upgradePrice);
    const int index = IndexOf(upgrade);
    OnUpgradePurchased.Invoke(index);
    if (upgrade.closeAfterPurchase) {
        onClose.Invoke();
    }
    // The delayed effect finds its upgrade by position; one from outside the list has none to wait with.
    if (upgrade.closeAfterPurchase && index >= 0) {
        // Captures the position rather than a reference, because the list may be replaced during
        // the delay; At then gives null for a position that no longer exists.
        engine::Tween::DelayedCall(kEffectDelayAfterClose, [this, index] {
            ApplyEffect(index);
        }).SetLink(*this);
    } else {
        upgrade.onPurchase.Invoke();
    }
    return true;
}

void SideUpgradeSystem::ApplyEffect(int index) {
    if (SideUpgrade* upgrade = At(index)) {
        upgrade->onPurchase.Invoke();
    }
}

std::string SideUpgradeSystem::OnSave() {
    SideUpgradesSave save;
    save.sideUpgrades.reserve(sideUpgrades.size());
    for (std::size_t i = 0; i < sideUpgrades.size(); ++i) {
        save.sideUpgrades.push_back(
            {static_cast<int>(i), sideUpgrades[i].upgradeName, sideUpgrades[i].isPurchased});
    }
    return save.ToJson();
}

// An entry counts only where both position and name still match, so a renamed or moved upgrade starts
// unpurchased rather than inheriting another one's purchase.
void SideUpgradeSystem::OnLoad(const std::string& text) {
    SideUpgradesSave save;
    try {
        save = SideUpgradesSave::FromJson(text);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("SideUpgradeSystem :: the saved side upgrades could not be read (") +
                           error.what() + "); the authored purchases are kept.");
        return;
    }
    for (std::size_t i = 0; i < sideUpgrades.size(); ++i) {
        SideUpgrade& upgrade = sideUpgrades[i];
        // The first matching entry wins. Without a match the authored flag stays, while a match
        // can also clear a flag authored as purchased.
        const auto match = std::find_if(
            save.sideUpgrades.begin(), save.sideUpgrades.end(), [&](const SideUpgradeSave& entry) {
                return entry.index == static_cast<int>(i) && entry.upgradeName == upgrade.upgradeName;
            });
        if (match != save.sideUpgrades.end()) {
            upgrade.isPurchased = match->isPurchased;
        }
    }
}

// The whole file is checked before the list is touched: a bad line leaves the authored list as it was.
// By value: authored events call it by name, and operations take their arguments by value.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void SideUpgradeSystem::LoadSideUpgradesFromCSV(std::string path) {
    const std::optional<std::string> text = ReadContentText(world().settings().contentDir, path);
    if (!text) {
        engine::Log::Error("SideUpgradeSystem :: no text resource at '" + path + "'.");
        return;
    }
    const std::vector<std::string> lines = Split(*text, '\n');
    std::vector<SideUpgrade> loaded;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        if (Trim(lines[line]).empty()) {
            continue;
        }
        // The names go into the saved record, a JSON text: they must be UTF-8.
        if (!engine::IsValidUtf8(lines[line])) {
            engine::Log::Error("SideUpgradeSystem :: line " + std::to_string(line + 1) + " of '" + path +
                               "' is not UTF-8 text; nothing was loaded.");
            return;
        }
        const std::vector<std::string> columns = Split(lines[line], ',');
        // The size check comes first, so a short row never reaches columns[4]. The first and
        // fourth columns are ignored.
        const std::optional<float> price = columns.size() >= 5 ? ParsePrice(columns[4]) : std::nullopt;
        if (!price) {
            engine::Log::Error("SideUpgradeSystem :: line " + std::to_string(line + 1) + " of '" + path +
                               "' needs five columns with a price in the fifth; nothing was loaded.");
            return;
        }
        SideUpgrade& upgrade = loaded.emplace_back();
        // Kept untrimmed: spaces around the name become part of it, and OnLoad compares names
        // exactly.
        upgrade.upgradeName = columns[1];
        upgrade.description = columns[2];
        std::erase(upgrade.description, '"');
        upgrade.upgradePrice = *price;
    }
    // New entries have default flags and no bound events, so this drops the purchases and effects
    // held by the old list. A file with just a header leaves the list empty.
    sideUpgrades = std::move(loaded);
}
