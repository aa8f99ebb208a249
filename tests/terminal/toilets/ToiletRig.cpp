/*
 * Assembles a complete toilet block under one inactive root, wires its parts together and switches
 * the root on last, so the station meets a finished block. The helpers build the child objects and
 * each cabin's indicator, and Build stores pointers to the parts in the rig for the tests to
 * drive. The world has to be stepped after Build before the state set up on the first frame can be
 * read. UseCabin and ShownSigns then serve as the shortcuts for dirtying a cabin and reading its
 * sign.
 */
#include "tests/terminal/toilets/ToiletRig.h"

#include "airside/spots/ReservationSpotHandler.h"
#include "economy/vault/Vault.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/queues/Line.h"
#include "terminal/toilets/ProgressBarToilet.h"
#include "terminal/toilets/Toilet.h"
#include "terminal/toilets/ToiletController.h"

#include <string>

namespace toilettest {
namespace {

// The scale is applied after the parent is set and is therefore relative to it. A scale of 0
// creates a group that exists but starts out unseen.
engine::SceneObject& Child(engine::World& world, engine::SceneObject& parent, const std::string& name,
                           float scale = 1.0F) {
    engine::SceneObject& object = world.CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalScale(glm::vec3(scale));
    return object;
}

// The slider sits below the progress group, so it appears and vanishes with that group's scale.
ProgressBarToilet& BuildIndicator(engine::World& world, engine::SceneObject& cabin, Toilet& toilet) {
    engine::SceneObject& indicator = Child(world, cabin, "Indicator");
    engine::SceneObject& progress = Child(world, indicator, "Progress", 0.0F);
    engine::SceneObject& slider = Child(world, progress, "Slider");
    auto* bar = indicator.AddComponent<ProgressBarToilet>();
    bar->toilet = toilet;
    bar->slider = *slider.AddComponent<engine::Slider>();
    bar->progressUI = progress;
    bar->readyUI = Child(world, indicator, "Ready", 0.0F);
    bar->vaultFullUI = Child(world, indicator, "VaultFull", 0.0F);
    return *bar;
}

} // namespace

void ToiletRig::Build(engine::World& world, int maxCustomers) {
    config.firstUpgradeCost = 10.0F;
    config.firstProductProfit = kProfit;
    // Clearing first keeps the number of ranges at three even if the config already held some.
    config.LevelRanges.clear();
    for (int i = 0; i < 3; ++i) {
        config.AddLevelRange();
    }
    engine::SceneObject& root = world.CreateObject("Toilets");
    root.SetActive(false);
    vault = Child(world, root, "Vault").AddComponent<Vault>();
    vault->currentMaxCount = kVaultEntries;
    engine::SceneObject& cabinsObject = Child(world, root, "Cabins");
    for (int i = 0; i < kCabins; ++i) {
        engine::SceneObject& cabin = Child(world, cabinsObject, "Cabin" + std::to_string(i + 1));
        // Each cabin is inactive in its own right, so switching on the root does not reveal it; a
        // cabin appears when the handler unlocks it.
        cabin.SetActive(false);
        cabins[i] = cabin.AddComponent<Toilet>();
        cabins[i]->door = Child(world, cabin, "Door");
        bars[i] = &BuildIndicator(world, cabin, *cabins[i]);
        cabins[i]->progressBarToilet = *bars[i];
    }
    auto* spots = cabinsObject.AddComponent<ReservationSpotHandler>();
    engine::SceneObject& lineObject = Child(world, root, "Line");
    // The points run back from the line object at z 0, -1 and -2, and exist before the Line
    // component is added.
    for (int i = 0; i < 3; ++i) {
        Child(world, lineObject, "Line Point " + std::to_string(i))
            .transform()
            .SetLocalPosition({0.0F, 0.0F, -1.0F * static_cast<float>(i)});
    }
    line = lineObject.AddComponent<Line>();
    engine::SceneObject& customers = Child(world, root, "Customers");
    engine::SceneObject& customerTemplate = Child(world, customers, "Template");
    customerTemplate.SetActive(false);
    spawner = customers.AddComponent<CustomerSpawner>();
    spawner->customerTemplate = *customerTemplate.AddComponent<Customer>();
    spawner->maxCustomers = maxCustomers;
    spawnPoint = &Child(world, root, "SpawnPoint");
    spawnPoint->transform().SetLocalPosition({4.0F, 0.0F, -3.0F});
    station = root.AddComponent<ToiletController>();
    // The station keeps the address of the rig's own config, so the rig must stay in place for as
    // long as the station uses it.
    station->economyConfig = &config;
    station->vault = vault;
    station->reservationSpotHandler = spots;
    station->line = line;
    station->customerSpawner = spawner;
    station->spawnPos = spawnPoint;
    for (Toilet* cabin : cabins) {
        station->toilets.emplace_back(cabin);
    }
    root.SetActive(true);
}

// Expects an unlocked, clean cabin. The first call reserves it and pays one profit into the vault,
// the second releases it, and the third leaves it dirty, so each use also takes up a vault entry.
void ToiletRig::UseCabin(int index) {
    cabins[index]->ReserveToilet(true);
    cabins[index]->ReserveToilet(false);
    cabins[index]->SetClean(false);
}

Signs ShownSigns(const ProgressBarToilet& bar) {
    const auto shown = [](const engine::Ref<engine::SceneObject>& group) {
        const engine::SceneObject* object = group.Get();
        // A sign counts as shown only near full size, so one still growing at 0.5 reads as hidden,
        // as does an empty Ref. Tests therefore step past the tween before comparing signs.
        return object && object->transform().localScale().x > 0.99F;
    };
    return {shown(bar.progressUI), shown(bar.readyUI), shown(bar.vaultFullUI)};
}

void PrintTo(const Signs& signs, std::ostream* out) {
    *out << "progress " << signs.progress << " ready " << signs.ready << " vaultFull " << signs.vaultFull;
}

} // namespace toilettest
