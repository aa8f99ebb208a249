/*
 * Checks how a ConstructionArea gathers the renderers under its mesh parents and repaints them
 * when a plot changes state. GetMeshRenderers fills the meshRenderers list, and AreaColorChange
 * then copies the lock material's colour into the meshes on that list, so the in-memory tests
 * collect first and paint second. Plot builds a small hierarchy by hand with known colours, while
 * PlotScene loads an authored scene and lets a purchase drive the same path from end to end.
 */
#include "economy/rewards/ConstructionArea.h"
#include "economy/rewards/PurchaseSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using testsupport::TestWorld;

engine::SceneObject& ChildOf(TestWorld& tw, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& child = tw->CreateObject(name);
    child.transform().SetParent(&parent.transform());
    return child;
}

// The fade is a field separate from the colour, so a test can tell a repaint from a lost alpha.
engine::MeshRenderer* Mesh(engine::SceneObject& object, engine::Color color, float alpha = 1.0F) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->color = color;
    renderer->alpha = alpha;
    return renderer;
}

// Four distinct colours show who painted what: collected meshes start green, meshes that must stay
// untouched are blue, grey comes from the lock material and gold from the unlock material.
constexpr engine::Color kGreen{0.2F, 0.7F, 0.3F, 1.0F};
constexpr engine::Color kBlue{0.2F, 0.3F, 0.7F, 1.0F};
constexpr engine::Color kGrey{0.5F, 0.5F, 0.5F, 1.0F};
constexpr engine::Color kGold{1.0F, 0.8F, 0.0F, 1.0F};

// A plot with two mesh parents: each has meshes on its direct children, a mesh of its own, a grandchild
// mesh and a child without one, so the collection's reach shows.
struct Plot {
    explicit Plot(TestWorld& tw) {
        engine::SceneObject& plotObject = tw->CreateObject("HangarPlot");
        area = plotObject.AddComponent<ConstructionArea>();
        engine::SceneObject& walls = ChildOf(tw, plotObject, "Walls");
        parentMesh = Mesh(walls, kBlue);
        engine::SceneObject& north = ChildOf(tw, walls, "North");
        direct.push_back(Mesh(north, kGreen));
        nested = Mesh(ChildOf(tw, north, "Window"), kBlue);
        // A collection that stored an entry for a child without a renderer would come out longer
        // than direct.
        ChildOf(tw, walls, "EmptyMarker");
        engine::SceneObject& roofParts = ChildOf(tw, plotObject, "RoofParts");
        direct.push_back(Mesh(ChildOf(tw, roofParts, "Slab"), kGreen, 0.4F));
        // The order matters: walls before roof parts matches the order in which direct was filled,
        // and the tests compare the two lists element by element.
        area->meshTransforms = {&walls, &roofParts};
        lockMaterial.color = kGrey;
        unlockMaterial.color = kGold;
        // The area refers to materials that live inside this Plot, so a Plot must not be copied or
        // moved: the area would go on using the first one's materials.
        area->lockMaterial = &lockMaterial;
        area->unlockMaterial = &unlockMaterial;
    }
    std::vector<engine::MeshRenderer*> Collected() const {
        std::vector<engine::MeshRenderer*> renderers;
        for (const auto& ref : area->meshRenderers) {
            renderers.push_back(ref.Get());
        }
        return renderers;
    }

    engine::Material lockMaterial;
    engine::Material unlockMaterial;
    ConstructionArea* area = nullptr;
    std::vector<engine::MeshRenderer*> direct;
    engine::MeshRenderer* parentMesh = nullptr;
    engine::MeshRenderer* nested = nullptr;
};

TEST(ConstructionAreaMaterials, GetMeshRenderersTakesOnlyTheDirectChildrenOfEachParentAndStartsAfresh) {
    TestWorld tw;
    Plot plot(tw);
    // The list is seeded with a mesh the collection never picks, so the first call passes only if
    // it drops old entries.
    plot.area->meshRenderers = {plot.nested};
    plot.area->GetMeshRenderers();
    EXPECT_EQ(plot.Collected(), plot.direct);
    plot.area->GetMeshRenderers();
    EXPECT_EQ(plot.Collected(), plot.direct) << "collecting twice lists each mesh once";
}

TEST(ConstructionAreaMaterials, LockingPaintsTheLockMaterialOnEveryCollectedMeshAndNothingElse) {
    TestWorld tw;
    Plot plot(tw);
    plot.area->GetMeshRenderers();
    plot.area->AreaColorChange();
    for (const engine::MeshRenderer* renderer : plot.direct) {
        EXPECT_EQ(renderer->color, kGrey) << renderer->sceneObject().name();
    }
    EXPECT_FLOAT_EQ(plot.direct[1]->alpha, 0.4F) << "a mesh's own fade survives the new material";
    EXPECT_EQ(plot.parentMesh->color, kBlue);
    EXPECT_EQ(plot.nested->color, kBlue);
    // Painting copies the colour out of the material; the shared materials themselves must not
    // change.
    EXPECT_EQ(plot.lockMaterial.color, kGrey);
    EXPECT_EQ(plot.unlockMaterial.color, kGold);
}

TEST(ConstructionAreaMaterials, ColourChangeWithoutMaterialOrWithLostMeshesStillSwitchesTheObjects) {
    struct Case {
        const char* name;
        bool withMaterial;
        bool destroyMesh;
    };
    for (const Case& c :
         {Case{"no lock material", false, false}, Case{"a collected mesh was destroyed", true, true}}) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Plot plot(tw);
        engine::SceneObject& fence = tw->CreateObject("Fence");
        plot.area->lockObjects = {&fence};
        plot.area->GetMeshRenderers();
        if (!c.withMaterial) {
            // Cleared only after collecting, so the area has meshes to paint but no colour to give
            // them and the slab stays green.
            plot.area->lockMaterial = nullptr;
        }
        if (c.destroyMesh) {
            tw->Destroy(plot.direct[0]->sceneObject());
            // The frame after the destroy lets the removal complete, so the colour change meets a
            // list entry whose mesh is gone.
            tw.Step();
        }
        plot.area->AreaColorChange();
        EXPECT_FALSE(fence.activeSelf());
        // Only direct[1] is read, because in the second case direct[0] points to a destroyed
        // renderer.
        EXPECT_EQ(plot.direct[1]->color, c.withMaterial ? kGrey : kGreen);
    }
}

TEST(ConstructionAreaMaterials, UnlockingAfterTheColourChangeLeavesThePlotPaintedAndHidden) {
    TestWorld tw;
    Plot plot(tw);
    engine::SceneObject& building = tw->CreateObject("Hangar");
    building.SetActive(false);
    plot.area->orjBuilding = &building;
    plot.area->GetMeshRenderers();
    plot.area->ColorChangeAndUnlockArea();
    // Unlocking through this call still paints with the lock colour, grey rather than gold. The
    // plot is deactivated, not destroyed, so its meshes can still be read.
    EXPECT_EQ(plot.direct[0]->color, kGrey);
    EXPECT_TRUE(building.activeSelf());
    EXPECT_FALSE(plot.area->sceneObject().activeSelf());
}

struct PlotScene {
    // Declared before the world so that it is already capturing while the scene loads.
    engine::LogCapture log;
    TestWorld tw{[] {
        testsupport::TestWorldOptions options;
        options.contentDir = testsupport::FixturesDir() / "construction";
        return options;
    }()};

    PlotScene() { EXPECT_TRUE(tw.LoadScene("Plot")); }
    template <class T>
    T& At(const char* path) {
        // Neither lookup is checked: the path must exist and carry a T, or the test crashes
        // instead of failing.
        return *tw->scenes().activeScene().FindByPath(path)->GetComponent<T>();
    }
};

TEST(ScenarioConstructionPlot, BuyingThePlotPaintsItsWallsWithTheAuthoredLockMaterial) {
    PlotScene s;
    EXPECT_EQ(s.log.CountLevel(engine::LogLevel::Error), 0U);
    s.tw.Step();
    auto& area = s.At<ConstructionArea>("HangarPlot");
    ASSERT_NE(area.lockMaterial, nullptr);
    ASSERT_NE(area.unlockMaterial, nullptr);
    EXPECT_EQ(area.lockMaterial->id(), "lock-grey");
    auto& north = s.At<engine::MeshRenderer>("HangarPlot/Walls/North");
    auto& south = s.At<engine::MeshRenderer>("HangarPlot/Walls/South");
    // A copy, since north is a reference and will show the new colour after the purchase.
    const engine::Color authoredNorth = north.color;

    ASSERT_TRUE(s.At<PurchaseSystem>("Purchases").Purchase());
    EXPECT_EQ(area.meshRenderers.size(), 2U);
    EXPECT_NE(north.color, authoredNorth);
    EXPECT_EQ(north.color, area.lockMaterial->color);
    EXPECT_EQ(south.color, area.lockMaterial->color);
    EXPECT_FLOAT_EQ(south.alpha, 0.5F);
}

} // namespace
