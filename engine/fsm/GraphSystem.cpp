/*
 * Turns graph documents, from files or from code, into assets that are looked up by name. Both
 * LoadFile and Add build the graph first and then pass it to Adopt, which hands it to the asset
 * database, or returns null when the build failed or the name is in use. Loading a folder goes on
 * past a bad file and counts it.
 */
#include "engine/fsm/GraphSystem.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fsm/Graph.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

GraphSystem::GraphSystem(World& world) : world_(world) {
    if (!world.settings().contentDir.empty()) {
        LoadFolder(world.settings().contentDir / "graphs");
    }
}

int GraphSystem::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives a repeatable load order, and with it a
    // repeatable order of logged errors.
    std::sort(files.begin(), files.end());
    int failed = 0;
    for (const auto& file : files) {
        failed += LoadFile(file) ? 0 : 1;
    }
    return failed;
}

Graph* GraphSystem::LoadFile(const std::filesystem::path& file) {
    return Adopt(file.stem().string(), Graph::Load(file, world_.types(), &world_.assets()),
                 file.generic_string());
}

Graph* GraphSystem::Add(std::string name, const nlohmann::json& document, std::string source) {
    if (source.empty()) {
        source = "graph '" + name + "'";
    }
    // Parse gets a copy of source because Adopt still needs it for its message.
    auto graph = Graph::Parse(document, source, world_.types(), &world_.assets());
    return Adopt(std::move(name), std::move(graph), source);
}

Graph* GraphSystem::Find(std::string_view name) const {
    return world_.assets().Find<Graph>(name);
}

Graph* GraphSystem::Adopt(std::string name, std::unique_ptr<Graph> graph, const std::string& source) {
    if (!graph) {
        return nullptr;
    }
    // Looks for an asset of any type, not just a graph; a refused graph is destroyed when this
    // returns.
    if (world_.assets().Find(name)) {
        Log::Error(source + ": the name '" + name + "' is taken by another asset; the graph is left out.");
        return nullptr;
    }
    return static_cast<Graph*>(&world_.assets().Add(std::move(graph), std::move(name)));
}

} // namespace engine
