#pragma once

#include "engine/core/ObjectId.h"
#include "engine/reflect/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ActionTask;
class Graph;
class GraphOwner;
struct GraphState;
struct GraphTransition;

// One owner's run of a graph: the actions of every state (made once, reused on each visit), the
// current state and its progress. Events, finished actions and stop requests that arrive while it is
// busy (from inside an action) are handled as soon as the current step returns, in arrival order.
class GraphRunner {
public:
    GraphRunner(GraphOwner& owner, const Graph& graph);
    ~GraphRunner();
    GraphRunner(const GraphRunner&) = delete;
    GraphRunner& operator=(const GraphRunner&) = delete;

    const Graph& graph() const { return graph_; }
    bool running() const { return running_; }
    bool paused() const { return paused_; }
    bool busy() const { return depth_ > 0; }
    const GraphState* currentState() const;

    // Enters the start state; resumes a paused run; nothing when already running.
    void Start();
    void Stop();
    void Pause();
    void Update(float deltaSeconds);
    // False when the run cannot take events (stopped or paused).
    bool SendEvent(std::string_view name, const Value& value, ObjectId sender);
    void ActionEnded();

private:
    // More state changes than this within one step are a loop in the graph; the rest waits a frame.
    static constexpr int kMaxStateEntriesPerStep = 64;

    enum class Phase { Idle, Running, Finished };
    struct PendingEvent {
        std::string name;
        Value value;
        ObjectId sender;
    };
    class Busy;

    std::vector<std::unique_ptr<ActionTask>>& CurrentActions() { return states_[*current_]; }
    void Enter(std::size_t state);
    void Leave();
    void Advance();
    void AdvanceSequence();
    void AdvanceParallel();
    void Finish(bool success);
    void HandleEvent(std::string_view name, const Value& value, ObjectId sender);
    void KeepEventData(const GraphTransition& transition, const Value& value, ObjectId sender);
    void StopNow();
    void Drain();

    GraphOwner& owner_;
    const Graph& graph_;
    std::vector<std::vector<std::unique_ptr<ActionTask>>> states_;
    std::optional<std::size_t> current_;
    std::optional<std::size_t> deferredEntry_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::Idle;
    bool running_ = false;
    bool paused_ = false;
    bool advanceDue_ = false;
    bool stopDue_ = false;
    bool loopWarned_ = false;
    int depth_ = 0;
    int stateEntries_ = 0;
    std::vector<PendingEvent> pending_;
};

} // namespace engine
