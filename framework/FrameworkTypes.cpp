/*
 * Fills a type registry with the game framework's components, assets, structs and enums, one
 * helper per area, all called from RegisterFrameworkTypes. Components that live in a namespace are
 * given a second, fully qualified name beside the short one; those in the global namespace have
 * the short name alone. Audio, UI manager and camera types come from registration functions
 * declared in their own headers. The engine's own UI types are not registered from here.
 */
#include "framework/FrameworkTypes.h"

#include "engine/reflect/Registration.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManagerTypes.h"
#include "framework/camera/CameraSystemTypes.h"
#include "framework/data/MoneyCheat.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "framework/layout/Layout3D.h"
#include "framework/layout/LayoutGroup3D.h"
#include "framework/levels/BuildInfo.h"
#include "framework/levels/LevelManager.h"
#include "framework/levels/LevelSelector.h"
#include "framework/levels/SplashScreen.h"
#include "framework/levels/VersionDisplay.h"
#include "framework/ui/UiManagerTypes.h"
#include "framework/util/AssetReferenceCache.h"

namespace {

using VelmoraGame::EventSystem::EventManager;
using VelmoraGame::LevelSystem::LevelManager;
using VelmoraGame::LevelSystem::LevelSelector;
using VelmoraGame::LevelSystem::SplashScreen;

// Registered without fields or operations: the entry makes the type known by its two names and
// exposes none of its members.
void RegisterEvents(engine::TypeRegistry& registry) {
    registry.Component<EventManager>("EventManager", "VelmoraGame.EventSystem.EventManager");
}

void RegisterData(engine::TypeRegistry& registry) {
    // The field has the same name as the one on LevelManager, but the two are separate members,
    // each registered with its own class.
    registry.Component<SaveData>("SaveData").Field("dontDestroyOnLoad", &SaveData::dontDestroyOnLoad);
    registry.Component<MoneyCheat>("MoneyCheat")
        .Operation("AddMoney", &MoneyCheat::AddMoney)
        .Operation("AddGem", &MoneyCheat::AddGem);
}

void RegisterLevels(engine::TypeRegistry& registry) {
    // Operations are given as bare member function addresses. Adding an overload of, say,
    // OpenLevel would make &LevelManager::OpenLevel ambiguous, and this line would then need a
    // cast to choose one. The strings are not tied to the functions, so a renamed function can
    // keep its old data name.
    registry.Component<LevelManager>("LevelManager", "VelmoraGame.LevelSystem.LevelManager")
        .Field("dontDestroyOnLoad", &LevelManager::dontDestroyOnLoad)
        .Field("hasSplashScreen", &LevelManager::hasSplashScreen)
        .Field("hasLevelSelector", &LevelManager::hasLevelSelector)
        .Field("hasTutorial", &LevelManager::hasTutorial)
        .Field("selectorIndex", &LevelManager::selectorIndex)
        .Field("tutorialIndex", &LevelManager::tutorialIndex)
        .Field("levelStartTime", &LevelManager::levelStartTime)
        .Field("startingLevel", &LevelManager::startingLevel)
        .Operation("OpenLevel", &LevelManager::OpenLevel)
        .Operation("NextLevel", &LevelManager::NextLevel)
        .Operation("Restart", &LevelManager::Restart)
        .Operation("OpenTutorialLevel", &LevelManager::OpenTutorialLevel)
        .Operation("OpenBuildIndex", &LevelManager::OpenBuildIndex)
        .Operation("OnLevelStarted", &LevelManager::OnLevelStarted)
        .Operation("OnLevelCompleted", &LevelManager::OnLevelCompleted)
        .Operation("OnLevelFailed", &LevelManager::OnLevelFailed)
        .Operation("OnGameFinished", &LevelManager::OnGameFinished)
        .Operation("OnGameOver", &LevelManager::OnGameOver);
    // These two expose no fields, yet they still need their entries to be found by name.
    registry.Component<LevelSelector>("LevelSelector", "VelmoraGame.LevelSystem.LevelSelector");
    registry.Component<SplashScreen>("SplashScreen", "VelmoraGame.LevelSystem.SplashScreen");
    // The leading underscore is part of the data name as well as of the member name, so both must
    // stay if existing data is to match.
    registry.Component<VersionDisplay>("VersionDisplay").Field("_versionText", &VersionDisplay::_versionText);
    // An asset and not a component: it is data in its own right and is not attached to a scene
    // object.
    registry.Asset<BuildInfo>("BuildInfo")
        .Field("version", &BuildInfo::version)
        .Field("buildNumber", &BuildInfo::buildNumber);
}

void RegisterUtilities(engine::TypeRegistry& registry) {
    // The entry pairs a guid with an asset and is registered as a struct, ahead of the cache
    // asset.
    registry.Struct<SOCacheEntry>("SOCacheEntry")
        .Field("guid", &SOCacheEntry::guid)
        .Field("asset", &SOCacheEntry::asset);
    registry.Asset<AssetReferenceCache>("AssetReferenceCache")
        .Field("foldersToSearchIn", &AssetReferenceCache::foldersToSearchIn)
        .Field("cachedReferences", &AssetReferenceCache::cachedReferences);
}

void RegisterLayout(engine::TypeRegistry& registry) {
    using VelmoraGame::LayoutSystem::Layout3D;
    using VelmoraGame::LayoutSystem::Layout3DElement;
    using Axis = VelmoraGame::LayoutSystem::LayoutAxis3D;
    // Two different enums share the name LayoutAxis3D. The one in the layout namespace is reached
    // through the alias Axis and registered under its full name, which leaves the short name free
    // for the global one below. Importing it with a using declaration, as done for the two classes
    // above, would hide the global enum, and the next registration would then pick the wrong type.
    registry.Enum<Axis>("VelmoraGame.LayoutSystem.LayoutAxis3D",
                        {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
    registry.Enum<LayoutAxis3D>("LayoutAxis3D",
                                {{"X", LayoutAxis3D::X}, {"Y", LayoutAxis3D::Y}, {"Z", LayoutAxis3D::Z}});
    registry.Enum<LayoutAxis2D>("LayoutAxis2D", {{"X", LayoutAxis2D::X}, {"Y", LayoutAxis2D::Y}});
    registry.Enum<LayoutStyle>("LayoutStyle", {{"Linear", LayoutStyle::Linear},
                                               {"Grid", LayoutStyle::Grid},
                                               {"Euclidean", LayoutStyle::Euclidean},
                                               {"Radial", LayoutStyle::Radial}});
    registry.Component<Layout3DElement>("Layout3DElement", "VelmoraGame.LayoutSystem.Layout3DElement")
        .Field("dimensions", &Layout3DElement::dimensions)
        .Field("centerOffset", &Layout3DElement::centerOffset)
        .Field("rotationOffset", &Layout3DElement::rotationOffset);
    // A separate component from LayoutGroup3D below, with no common base entry, so a field added
    // to one does not appear on the other. The similar operations differ in name too:
    // ClearElements here, Clear there.
    registry.Component<Layout3D>("Layout3D", "VelmoraGame.LayoutSystem.Layout3D")
        .Field("locked", &Layout3D::locked)
        .Field("layoutElements", &Layout3D::layoutElements)
        .Field("axis", &Layout3D::axis)
        .Field("reverse", &Layout3D::reverse)
        .Field("spacing", &Layout3D::spacing)
        .Field("startPositionOffset", &Layout3D::startPositionOffset)
        .Field("defaultRotation", &Layout3D::defaultRotation)
        .Operation("RebuildLayout", &Layout3D::RebuildLayout)
        .Operation("ClearElements", &Layout3D::ClearElements);
    // The names copy the members' spelling exactly, capitals included: most begin with a capital,
    // while alignToCenter does not. Evening them out would change the names that data has to use.
    // RecordRotations and RestoreRotations are exposed as two operations, so a caller can run them
    // apart from RebuildLayout.
    registry.Component<LayoutGroup3D>("LayoutGroup3D")
        .Field("LayoutElements", &LayoutGroup3D::LayoutElements)
        .Field("ElementDimensions", &LayoutGroup3D::ElementDimensions)
        .Field("Spacing", &LayoutGroup3D::Spacing)
        .Field("Style", &LayoutGroup3D::Style)
        .Field("GridConstraintCount", &LayoutGroup3D::GridConstraintCount)
        .Field("SecondaryConstraintCount", &LayoutGroup3D::SecondaryConstraintCount)
        .Field("MaxArcAngle", &LayoutGroup3D::MaxArcAngle)
        .Field("Radius", &LayoutGroup3D::Radius)
        .Field("StartAngleOffset", &LayoutGroup3D::StartAngleOffset)
        .Field("AlignToRadius", &LayoutGroup3D::AlignToRadius)
        .Field("LayoutAxis", &LayoutGroup3D::LayoutAxis)
        .Field("SecondaryLayoutAxis", &LayoutGroup3D::SecondaryLayoutAxis)
        .Field("GridLayoutAxis", &LayoutGroup3D::GridLayoutAxis)
        .Field("ElementRotations", &LayoutGroup3D::ElementRotations)
        .Field("StartPositionOffset", &LayoutGroup3D::StartPositionOffset)
        .Field("SecondaryPositionOffset", &LayoutGroup3D::SecondaryPositionOffset)
        .Field("ElementDefaultRotation", &LayoutGroup3D::ElementDefaultRotation)
        .Field("SpiralFactor", &LayoutGroup3D::SpiralFactor)
        .Field("alignToCenter", &LayoutGroup3D::alignToCenter)
        .Operation("RebuildLayout", &LayoutGroup3D::RebuildLayout)
        .Operation("Clear", &LayoutGroup3D::Clear)
        .Operation("RecordRotations", &LayoutGroup3D::RecordRotations)
        .Operation("RestoreRotations", &LayoutGroup3D::RestoreRotations);
}

} // namespace

// The one function here with external linkage; a new helper in the unnamed namespace has no effect
// until it is called from this list.
void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    RegisterEvents(registry);
    RegisterData(registry);
    RegisterLevels(registry);
    RegisterUtilities(registry);
    RegisterLayout(registry);
    RegisterAudioManagerTypes(registry);
    RegisterUiManagerTypes(registry);
    RegisterCameraSystemTypes(registry);
}
