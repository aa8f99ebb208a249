#include "airside/aircraft/Airport.h"
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/fsm/GraphSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "terminal/people/CheckinArea.h"
#include "terminal/people/CheckinPoint.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerSpawner.h"
#include "terminal/people/Seat.h"
#include "terminal/people/SecurityArea.h"
#include "terminal/people/SecurityPoint.h"
#include "terminal/people/WaitingArea.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace {

constexpr float kHallWidth = 80.0F;
constexpr float kHallDepth = 50.0F;
constexpr double kFrameStep = 1.0 / 60.0;

// A terminal hall: one floor, rows of counters and seat blocks, pillars, and a raised gate platform.
void BuildTerminal(engine::World& world) {
    auto* floor = world.CreateObject("Floor").AddComponent<engine::NavMeshSurface>();
    floor->size = {kHallWidth, 0.0F, kHallDepth};
    const auto obstacle = [&](const glm::vec3& position, const glm::vec3& size) {
        engine::SceneObject& object = world.CreateObject("Obstacle");
        object.transform().SetPosition(position);
        auto* box = object.AddComponent<engine::NavMeshObstacle>();
        box->size = size;
        box->center = {0.0F, size.y * 0.5F, 0.0F};
    };
    for (int i = 0; i < 8; ++i) {
        obstacle({-30.0F + static_cast<float>(i) * 8.0F, 0.0F, -15.0F},
                 {5.0F, 1.2F, 1.0F}); // check-in counters
        obstacle({-30.0F + static_cast<float>(i) * 8.0F, 0.0F, 10.0F}, {4.0F, 0.8F, 2.0F}); // seat blocks
    }
    for (int i = 0; i < 6; ++i) {
        obstacle({-25.0F + static_cast<float>(i) * 10.0F, 0.0F, -2.0F}, {1.0F, 6.0F, 1.0F}); // pillars
    }
    obstacle({0.0F, 0.0F, -5.0F}, {12.0F, 2.0F, 1.5F}); // security line
    engine::SceneObject& gate = world.CreateObject("Gate");
    gate.transform().SetPosition({30.0F, 0.0F, 18.0F});
    auto* platform = gate.AddComponent<engine::NavMeshSurface>();
    platform->shape = engine::NavSurfaceShape::Box;
    platform->size = {10.0F, 0.3F, 8.0F};
    platform->center = {0.0F, 0.15F, 0.0F};
}

// Where the walkers start and head for: a rectangle of the floor around the origin.
struct WalkArea {
    float halfWidth = 0.0F;
    float halfDepth = 0.0F;

    glm::vec3 RandomPoint(engine::Random& random) const {
        return {random.Range(-halfWidth, halfWidth), 0.0F, random.Range(-halfDepth, halfDepth)};
    }
};

constexpr WalkArea kTerminalArea{kHallWidth * 0.45F, kHallDepth * 0.45F};

// Sends an agent to a fresh random point of the area whenever it has arrived.
void Retarget(engine::NavMeshAgent& agent, const WalkArea& area, engine::Random& random) {
    if (agent.pathPending() || (agent.hasPath() && agent.remainingDistance() > 0.5F)) {
        return;
    }
    for (int attempt = 0; attempt < 4 && !agent.SetDestination(area.RandomPoint(random)); ++attempt) {
    }
}

// A world of the game's types with the navigation system, reading content from the folder given.
struct NavWorld {
    std::unique_ptr<engine::TypeRegistry> types = std::make_unique<engine::TypeRegistry>();
    std::unique_ptr<engine::World> world;
    engine::NavSystem* nav = nullptr;

    explicit NavWorld(const std::filesystem::path& contentDir = {}) {
        RegisterGameTypes(*types);
        engine::WorldSettings settings;
        settings.autosaveIntervalSeconds = 0.0F;
        settings.contentDir = contentDir;
        world = std::make_unique<engine::World>(*types, settings);
        auto system = std::make_unique<engine::NavSystem>(*world);
        nav = system.get();
        world->AddSystem(std::move(system));
    }
};

struct Terminal : NavWorld {
    Terminal() { BuildTerminal(*world); }
};

// The walkers' test hall (tests/fixtures/terminal/scenes/AgentHall.json): a 30 x 20 floor with a
// counter and a pillar, its mesh built by the scene load as in the game.
struct FixtureHall : NavWorld {
    static constexpr WalkArea kArea{14.0F, 9.0F};
    bool loaded = false;

    FixtureHall() : NavWorld(std::filesystem::path(VELMORA_BENCH_SOURCE_DIR) / "tests/fixtures/terminal") {
        // The scene's visitor template names the game's visitor graph.
        auto graphs = std::make_unique<engine::GraphSystem>(*world);
        const bool graphLoaded =
            graphs->LoadFile(std::filesystem::path(VELMORA_BENCH_SOURCE_DIR) / "content/graphs/visitor.json");
        world->AddSystem(std::move(graphs));
        engine::SceneManager& scenes = world->scenes();
        loaded = graphLoaded && scenes.LoadBuildList(world->settings().contentDir / "build.json") &&
                 scenes.LoadSceneNow(scenes.BuildIndexOf("AgentHall")) && nav->mesh() != nullptr;
        // Its visitors would walk among the benchmark's walkers; only the floor is wanted.
        if (engine::SceneObject* visitors = world->Find("Hall")) {
            visitors->SetActive(false);
        }
    }
};

// Warms the step up, then times one step per iteration and counts its allocations; items are the
// walkers of the case.
template <class Step>
void MeasureFrames(benchmark::State& state, int warmFrames, int walkers, const Step& step) {
    for (int warm = 0; warm < warmFrames; ++warm) {
        step();
    }
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        step();
    }
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    state.SetItemsProcessed(state.iterations() * walkers);
}

// The case's walkers (its first argument) criss-crossing the area, stepped frame by frame: the cost
// and allocations of one frame.
void RunWalkers(benchmark::State& state, engine::World& world, engine::NavSystem& nav, const WalkArea& area,
                float radius) {
    nav.SetCrowdAvoidance(state.range(1) != 0);
    engine::Random random(7);
    std::vector<engine::NavMeshAgent*> agents;
    const auto count = static_cast<int>(state.range(0));
    agents.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(agents.size()) < count) {
        const engine::NavMeshHit start =
            engine::NavMesh::SamplePosition(area.RandomPoint(random), 1.0F, engine::NavMesh::AllAreas);
        if (!start.hit) {
            continue;
        }
        engine::SceneObject& object = world.CreateObject("Walker");
        object.transform().SetPosition(start.position);
        auto* agent = object.AddComponent<engine::NavMeshAgent>();
        agent->SetRadius(radius);
        agents.push_back(agent);
    }
    const auto step = [&] {
        for (engine::NavMeshAgent* agent : agents) {
            Retarget(*agent, area, random);
        }
        world.Step(kFrameStep);
    };
    MeasureFrames(state, 120, count, step);
    // A jammed crowd would be cheap to step: the share of walkers under way when the run ended.
    const auto walking = std::count_if(agents.begin(), agents.end(), [](const engine::NavMeshAgent* agent) {
        return glm::length(agent->velocity()) > 0.5F;
    });
    state.counters["walking"] = static_cast<double>(walking) / static_cast<double>(count);
    // So would a crowd that walks through itself: the share of walkers nearer another than their radius,
    // over a second more of walking.
    constexpr int kOverlapSamples = 6;
    double overlapping = 0.0;
    for (int sample = 0; sample < kOverlapSamples; ++sample) {
        for (int frame = 0; frame < 10; ++frame) {
            step();
        }
        overlapping +=
            static_cast<double>(std::count_if(agents.begin(), agents.end(), [&](const auto* agent) {
                return std::any_of(agents.begin(), agents.end(), [&](const engine::NavMeshAgent* other) {
                    const glm::vec3 apart = other->transform().position() - agent->transform().position();
                    return other != agent && glm::length(glm::vec2(apart.x, apart.z)) < radius;
                });
            }));
    }
    state.counters["overlapping"] = overlapping / (kOverlapSamples * static_cast<double>(count));
}

// 500 walkers criss-crossing the hall: the cost of one frame, with crowd avoidance (1) and without (0).
void BM_NavAgentsFrame(benchmark::State& state) {
    Terminal terminal;
    terminal.nav->Rebuild();
    RunWalkers(state, *terminal.world, *terminal.nav, kTerminalArea, 0.35F);
}
BENCHMARK(BM_NavAgentsFrame)
    ->Args({500, 1})
    ->Args({500, 0})
    ->ArgNames({"agents", "avoidance"})
    ->Unit(benchmark::kMillisecond);

// The same on the walkers' test hall loaded from its scene file: 500 walkers of the scene's agent
// radius on a small floor, so avoidance has many neighbours to mind.
void BM_NavAgentsFrameAgentHall(benchmark::State& state) {
    FixtureHall hall;
    if (!hall.loaded) {
        state.SkipWithError("the AgentHall fixture scene did not load or gave no navigation mesh");
        return;
    }
    RunWalkers(state, *hall.world, *hall.nav, FixtureHall::kArea, hall.nav->buildSettings().agentRadius);
}
BENCHMARK(BM_NavAgentsFrameAgentHall)
    ->Args({500, 1})
    ->Args({500, 0})
    ->ArgNames({"agents", "avoidance"})
    ->Unit(benchmark::kMillisecond);

// Building the hall's mesh from its surfaces and obstacles, as a scene load does.
void BM_NavMeshBuildTerminal(benchmark::State& state) {
    Terminal terminal;
    for (auto _ : state) {
        benchmark::DoNotOptimize(terminal.nav->Rebuild());
    }
    state.counters["polygons"] = static_cast<double>(terminal.nav->mesh()->polygonCount());
    state.counters["tiles"] = static_cast<double>(terminal.nav->mesh()->tileCount());
}
BENCHMARK(BM_NavMeshBuildTerminal)->Unit(benchmark::kMillisecond);

} // namespace

// The benchmark's hall set out for passengers: desks along every counter, security lanes along the
// line, seat rows behind the seat blocks and a gate they board at. Enough places that a crowd of 500
// keeps moving through them instead of jamming at a few.
struct PassengerTerminal : Terminal {
    static constexpr int kDesksPerCounter = 4;
    static constexpr int kSeatsPerBlock = 8;
    engine::SceneObject* gate = nullptr;
    bool loaded = false;

    PassengerTerminal() {
        world->AddSystem(std::make_unique<engine::TweenSystem>(*world));
        auto graphs = std::make_unique<engine::GraphSystem>(*world);
        engine::Graph* graph = graphs->LoadFile(std::filesystem::path(VELMORA_BENCH_SOURCE_DIR) /
                                                "content/graphs/passenger.json");
        world->AddSystem(std::move(graphs));
        Airport& airport = *Airport::Instance();
        airport.checkinArea = world->CreateObject("CheckinArea").AddComponent<CheckinArea>();
        airport.securityArea = world->CreateObject("SecurityArea").AddComponent<SecurityArea>();
        airport.waitingArea = WaitingArea::Instance();
        // Standing room beside the seats.
        WaitingArea::Instance()->transform().SetPosition({0.0F, 0.0F, 16.0F});
        for (int i = 0; i < 8; ++i) {
            const float x = -30.0F + static_cast<float>(i) * 8.0F;
            for (int d = 0; d < kDesksPerCounter; ++d) {
                Place<CheckinPoint>({x - 1.8F + static_cast<float>(d) * 1.2F, 0.0F, -13.8F});
            }
            for (int s = 0; s < kSeatsPerBlock; ++s) {
                const float side = s % 2 == 0 ? 8.5F : 11.5F;
                Place<Seat>({x - 1.5F + static_cast<float>(s / 2), 0.0F, side})->sittable = true;
            }
        }
        for (int l = 0; l < 8; ++l) {
            Place<SecurityPoint>({-20.0F + static_cast<float>(l) * 5.7F, 0.0F, -3.5F});
        }
        gate = &world->CreateObject("Gate boarding point");
        gate->transform().SetPosition({30.0F, 0.0F, 13.0F});
        PassengerSpawner& spawner = *PassengerSpawner::Instance();
        spawner.passengerTemplate = PassengerTemplate(graph);
        loaded = graph != nullptr;
    }

    template <class T>
    T* Place(const glm::vec3& position) {
        engine::SceneObject& object = world->CreateObject("Place");
        object.transform().SetPosition(position);
        return object.AddComponent<T>();
    }

    Passenger* PassengerTemplate(engine::Graph* graph) {
        engine::SceneObject& object = world->CreateObject("Passenger template");
        object.SetActive(false);
        auto* agent = object.AddComponent<engine::NavMeshAgent>();
        agent->SetRadius(0.35F);
        auto* animator = object.AddComponent<engine::Animator>();
        auto* owner = object.AddComponent<engine::GraphOwner>();
        owner->SetGraph(graph);
        owner->SetEnabled(false);
        auto* passenger = object.AddComponent<Passenger>();
        passenger->fsmOwner = owner;
        passenger->animator = animator;
        passenger->navMeshAgent = agent;
        passenger->speedRange = {2.6F, 3.4F};
        return passenger;
    }
};

// 500 passengers running the game's passenger graph through the hall: desks, security, seats or
// standing room, and out to the gate when called; whoever boards is replaced at the entrance, so the
// crowd stays at its size (the allocations per frame are those replacements). The cost of one frame,
// with crowd avoidance (1) and without (0).
void BM_NavPassengersFrame(benchmark::State& state) {
    PassengerTerminal terminal;
    if (!terminal.loaded) {
        state.SkipWithError("the passenger graph did not load");
        return;
    }
    terminal.nav->Rebuild();
    terminal.nav->SetCrowdAvoidance(state.range(1) != 0);
    PassengerSpawner& spawner = *PassengerSpawner::Instance();
    const auto count = static_cast<int>(state.range(0));
    spawner.maxPassengers = count;
    engine::Random random(11);
    constexpr WalkArea kEntrance{30.0F, 2.0F};
    const glm::vec3 entranceCentre{0.0F, 0.0F, -20.0F};
    const auto step = [&] {
        while (spawner.CustomerSpawnable()) {
            spawner.SpawnPassenger(entranceCentre + kEntrance.RandomPoint(random), 1);
        }
        // An aircraft at the gate calls a few seated passengers every frame.
        for (Passenger* passenger : WaitingArea::Instance()->GetAvailablePassengers(2)) {
            passenger->OnBoardingTime(*terminal.gate);
        }
        terminal.world->Step(kFrameStep);
    };
    MeasureFrames(state, 300, count, step);
    state.counters["boarded"] = static_cast<double>(terminal.world->counters().Get("passengersBoarded"));
    const auto walking = std::count_if(
        spawner.passengers.begin(), spawner.passengers.end(), [](const engine::Ref<Passenger>& passenger) {
            return passenger && glm::length(passenger->navMeshAgent->velocity()) > 0.5F;
        });
    state.counters["walking"] = static_cast<double>(walking) / static_cast<double>(count);
}
BENCHMARK(BM_NavPassengersFrame)
    ->Args({500, 1})
    ->Args({500, 0})
    ->ArgNames({"agents", "avoidance"})
    ->Unit(benchmark::kMillisecond);
