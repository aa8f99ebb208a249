// Agent graphs: each input is a graph file, read and checked as the game reads content/graphs, then
// run by a graph owner for a few frames.
#include "fuzz/FuzzSupport.h"

#include "engine/core/SceneObject.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphOwner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::FuzzGame game(fuzzsupport::ContentDir());
    const std::filesystem::path file = fuzzsupport::ScratchDir() / "graph.json";
    fuzzsupport::WriteFile(file, fuzzsupport::AsText(data, size));
    const std::unique_ptr<engine::Graph> graph =
        engine::Graph::Load(file, game.types(), &game.world().assets());
    if (!graph) {
        return 0;
    }
    engine::SceneObject& object = game.world().CreateObject("FuzzAgent");
    auto& owner = *object.AddComponent<engine::GraphOwner>();
    owner.SetGraph(graph.get());
    owner.StartGraph();
    game.Step(5);
    // The graph dies with this input: its owner must be gone first.
    game.world().lifecycle().DestroyNow(object);
    return 0;
}
