/*
 * Turns the list of side-upgrade purchases into JSON text and back. Reading is strict: the first
 * entry of the wrong shape rejects the whole text with an exception, so a caller gets a complete
 * list or none. Entries keep their order both ways.
 */
#include "economy/stars/SideUpgradesSave.h"

#include "engine/reflect/ReadContext.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

std::string SideUpgradesSave::ToJson() const {
    // ordered_json writes keys in insertion order, where plain nlohmann::json would sort them by
    // name.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const SideUpgradeSave& entry : sideUpgrades) {
        nlohmann::ordered_json item;
        item["index"] = entry.index;
        item["upgradeName"] = entry.upgradeName;
        item["isPurchased"] = entry.isPurchased;
        entries.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["sideUpgrades"] = std::move(entries);
    return root.dump();
}

SideUpgradesSave SideUpgradesSave::FromJson(const std::string& text) {
    // The false argument makes malformed text yield a discarded value instead of a parse
    // exception.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw std::runtime_error("not a JSON object");
    }
    const auto list = root.find("sideUpgrades");
    if (list == root.end() || !list->is_array()) {
        throw std::runtime_error("\"sideUpgrades\" is not a list");
    }
    SideUpgradesSave save;
    for (const nlohmann::json& item : *list) {
        // A missing key falls back to null, which fails the type test just as a wrong type does.
        if (!item.is_object() || !item.value("index", nlohmann::json()).is_number_integer() ||
            !item.value("upgradeName", nlohmann::json()).is_string() ||
            !item.value("isPurchased", nlohmann::json()).is_boolean()) {
            throw std::runtime_error("an entry is not {index, upgradeName, isPurchased}: " +
                                     engine::DescribeJson(item));
        }
        save.sideUpgrades.push_back({item.at("index").get<int>(), item.at("upgradeName").get<std::string>(),
                                     item.at("isPurchased").get<bool>()});
    }
    return save;
}
