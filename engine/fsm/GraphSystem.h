#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/fsm/TypeConverters.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Graph;
class World;

// The agent graphs of a world: every graph of content/graphs, added to the asset database under its
// file name ("visitor.json" is the graph "visitor"), and the type converters the graphs' parameters
// use. A graph file with errors is logged and left out; the others still load.
class GraphSystem final : public FrameSystem {
public:
    explicit GraphSystem(World& world);

    const char* Name() const override { return "Graphs"; }

    // Returns the number of files that failed.
    int LoadFolder(const std::filesystem::path& folder);
    // Nothing when the file has errors or its name is taken by another asset.
    Graph* LoadFile(const std::filesystem::path& file);
    Graph* Add(std::string name, const nlohmann::json& document, std::string source = {});
    Graph* Find(std::string_view name) const;

    TypeConverters& converters() { return converters_; }
    const TypeConverters& converters() const { return converters_; }

private:
    Graph* Adopt(std::string name, std::unique_ptr<Graph> graph, const std::string& source);

    World& world_;
    TypeConverters converters_;
};

} // namespace engine
