/*
 * Steps one graph run through its states: actions begin and tick, their results pick a transition,
 * and events can cut a state short. Enter, Advance and Finish call one another, so a chain of
 * states whose actions end at once is crossed within one step. Each such step holds a Busy, and
 * while depth_ is above zero, calls coming back from actions only set stopDue_ or advanceDue_ or
 * join pending_. Drain works these off as the outermost step closes, so the current state never
 * changes underneath a running action loop.
 */
#include "engine/fsm/GraphRunner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Blackboard.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphOwner.h"

namespace engine {
namespace {

ActionStatus StatusOf(const std::unique_ptr<ActionTask>& action) {
    // An action whose fields no longer read counts as failed.
    return action ? action->status() : ActionStatus::Failure;
}

} // namespace

// Marks the run busy; when the outermost step returns, what arrived meanwhile is handled.
class GraphRunner::Busy {
public:
    explicit Busy(GraphRunner& runner) : runner_(runner) {
        // Only the outermost step resets the count, so entries made by nested calls and by Drain
        // share one limit.
        if (runner_.depth_++ == 0) {
            runner_.stateEntries_ = 0;
        }
    }
    ~Busy() {
        // Drain runs before the depth drops, so an event sent by an action it starts is queued
        // instead of handled inside that action's call.
        if (runner_.depth_ == 1) {
            runner_.Drain();
        }
        --runner_.depth_;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    GraphRunner& runner_;
};

GraphRunner::GraphRunner(GraphOwner& owner, const Graph& graph) : owner_(owner), graph_(graph) {
    World& world = owner.world();
    states_.resize(graph.states().size());
    for (std::size_t s = 0; s < graph.states().size(); ++s) {
        const GraphState& state = graph.states()[s];
        for (const GraphAction& entry : state.actions) {
            auto action = graph.CreateAction(entry, world.types(), &world.assets());
            if (action) {
                action->Attach(owner, state.name);
            }
            // A null action keeps its slot, so a sequence fails on reaching it rather than
            // skipping it.
            states_[s].push_back(std::move(action));
        }
    }
    pending_.reserve(4);
}

// Defined here because the header only forward-declares ActionTask, and the unique_ptrs need the
// full type to delete it.
GraphRunner::~GraphRunner() = default;

const GraphState* GraphRunner::currentState() const {
    return current_ ? &graph_.states()[*current_] : nullptr;
}

void GraphRunner::Start() {
    if (running_) {
        if (paused_) {
            paused_ = false;
            Busy busy(*this);
            // Makes Drain look at the action results again and then take the events kept during
            // the pause, with no state entered anew.
            advanceDue_ = true;
        }
        return;
    }
    Busy busy(*this);
    stopDue_ = false;
    running_ = true;
    paused_ = false;
    Enter(graph_.startState());
}

void GraphRunner::Stop() {
    if (depth_ > 0) {
        // Stopping at once would interrupt an action that is still on the call stack, so Drain
        // does it once the step is over.
        stopDue_ = running_;
        return;
    }
    StopNow();
}

void GraphRunner::StopNow() {
    stopDue_ = false;
    if (!running_) {
        return;
    }
    Leave();
    current_.reset();
    deferredEntry_.reset();
    // Events left in the queue would otherwise reach the next run.
    pending_.clear();
    advanceDue_ = false;
    running_ = false;
    paused_ = false;
}

void GraphRunner::Pause() {
    if (!running_ || paused_) {
        return;
    }
    // Set before the actions are told, so an event sent from their Pause is refused and an ending
    // is only noted.
    paused_ = true;
    if (current_) {
        for (auto& action : CurrentActions()) {
            if (action) {
                action->Pause();
            }
        }
    }
}

void GraphRunner::Update(float deltaSeconds) {
    if (!running_ || paused_) {
        return;
    }
    Busy busy(*this);
    if (deferredEntry_) {
        // Copied and cleared first, because Enter may defer again. A state that starts here also
        // gets its first tick this frame.
        const std::size_t state = *deferredEntry_;
        deferredEntry_.reset();
        Enter(state);
    }
    if (!current_ || phase_ != Phase::Running) {
        return;
    }
    auto& actions = CurrentActions();
    if (graph_.states()[*current_].parallel) {
        for (auto& action : actions) {
            if (action) {
                action->Tick(deltaSeconds);
            }
        }
    } else if (next_ < actions.size() && actions[next_]) {
        actions[next_]->Tick(deltaSeconds);
    }
    // Results go before queued events. If an action succeeds and sends an event in the same tick,
    // the success transition is taken first and the event is matched against the state it leads
    // to.
    Advance();
}

bool GraphRunner::SendEvent(std::string_view name, const Value& value, ObjectId sender) {
    if (!running_ || paused_ || stopDue_) {
        return false;
    }
    if (depth_ > 0) {
        // The name is copied, since the caller's text may be gone by the time Drain handles the
        // event. True means accepted, not that a transition exists.
        pending_.push_back({std::string(name), value, sender});
        return true;
    }
    Busy busy(*this);
    HandleEvent(name, value, sender);
    return true;
}

void GraphRunner::ActionEnded() {
    if (depth_ > 0 || paused_) {
        advanceDue_ = true;
        return;
    }
    Busy busy(*this);
    Advance();
}

void GraphRunner::Enter(std::size_t state) {
    if (stopDue_) {
        return;
    }
    current_ = state;
    // With the limit at 64, the 65th entry in a step is put off. The state is already current but
    // Idle, so its actions neither begin nor tick, while an event can still move the run elsewhere
    // and replace the deferred entry.
    if (++stateEntries_ > kMaxStateEntriesPerStep) {
        // The state is entered on the next frame, so a graph that loops without waiting cannot hang.
        phase_ = Phase::Idle;
        deferredEntry_ = state;
        if (!loopWarned_) {
            loopWarned_ = true;
            Log::Warning("Graph '" + graph_.id() + "' on '" + owner_.sceneObject().Path() +
                         "' changes state more than " + std::to_string(kMaxStateEntriesPerStep) +
                         " times in one step; it goes on next frame.");
        }
        return;
    }
    deferredEntry_.reset();
    phase_ = Phase::Running;
    next_ = 0;
    auto& actions = CurrentActions();
    if (graph_.states()[state].parallel) {
        for (auto& action : actions) {
            if (action) {
                action->Begin();
            }
        }
    } else if (!actions.empty() && actions.front()) {
        actions.front()->Begin();
    }
    // Actions may be done as soon as they begin, and a state without actions succeeds here at
    // once.
    Advance();
}

void GraphRunner::Leave() {
    if (current_) {
        for (auto& action : CurrentActions()) {
            if (action) {
                action->Interrupt();
            }
        }
    }
    phase_ = Phase::Idle;
}

void GraphRunner::Advance() {
    advanceDue_ = false;
    if (!current_ || phase_ != Phase::Running || stopDue_) {
        return;
    }
    if (paused_) {
        advanceDue_ = true;
        return;
    }
    if (graph_.states()[*current_].parallel) {
        AdvanceParallel();
    } else {
        AdvanceSequence();
    }
}

void GraphRunner::AdvanceSequence() {
    auto& actions = CurrentActions();
    // Goes on until an action is still running. With three actions, the first two ending in Begin,
    // one call gets as far as the third.
    while (next_ < actions.size()) {
        const ActionStatus status = StatusOf(actions[next_]);
        if (status == ActionStatus::Running) {
            return;
        }
        if (status != ActionStatus::Success) {
            Finish(false);
            return;
        }
        ++next_;
        if (next_ < actions.size() && actions[next_]) {
            actions[next_]->Begin();
            if (stopDue_) {
                return;
            }
        }
    }
    Finish(true);
}

void GraphRunner::AdvanceParallel() {
    bool allSucceeded = true;
    // No early exit on a running action, because a later one may have failed, and one failure ends
    // the state.
    for (const auto& action : CurrentActions()) {
        const ActionStatus status = StatusOf(action);
        if (status == ActionStatus::Failure) {
            // The others may still be running, so they are interrupted before the next state is
            // entered.
            Leave();
            Finish(false);
            return;
        }
        allSucceeded = allSucceeded && status == ActionStatus::Success;
    }
    if (allSucceeded) {
        Finish(true);
    }
}

void GraphRunner::Finish(bool success) {
    phase_ = Phase::Finished;
    // The first match in the graph's order wins. With Failure to A listed before Finish to B, a
    // failure goes to A and a success to B. Without a match the state stays current but Finished,
    // no longer ticking, until an event moves it on.
    for (const GraphTransition& transition : graph_.states()[*current_].transitions) {
        const bool matches = transition.trigger == TransitionTrigger::Finish ||
                             (transition.trigger == TransitionTrigger::Success && success) ||
                             (transition.trigger == TransitionTrigger::Failure && !success);
        if (matches) {
            Enter(transition.target);
            return;
        }
    }
}

void GraphRunner::HandleEvent(std::string_view name, const Value& value, ObjectId sender) {
    const auto matches = [name](const GraphTransition& transition) {
        return transition.trigger == TransitionTrigger::Event && transition.event == name;
    };
    const GraphTransition* taken = nullptr;
    if (current_) {
        for (const GraphTransition& transition : graph_.states()[*current_].transitions) {
            if (!taken && matches(transition)) {
                taken = &transition;
            }
        }
    }
    // Tried after the state's own transitions, which therefore win when both name the event.
    for (const GraphTransition& transition : graph_.anyStateTransitions()) {
        if (!taken && matches(transition)) {
            taken = &transition;
        }
    }
    if (!taken) {
        return;
    }
    // Stored before Enter, since the new state's actions read their bound variables when they
    // start. A transition back to the same state interrupts its actions and begins them again.
    KeepEventData(*taken, value, sender);
    Leave();
    Enter(taken->target);
}

void GraphRunner::KeepEventData(const GraphTransition& transition, const Value& value, ObjectId sender) {
    // An event without a value leaves the variable as it was.
    if (!transition.valueVariable.empty() && !std::holds_alternative<std::monostate>(value)) {
        owner_.blackboard().Set(transition.valueVariable, value);
    }
    if (!transition.senderVariable.empty()) {
        owner_.blackboard().Set(transition.senderVariable, sender);
    }
}

// Each turn checks stop, pause, due advance and events in that order, because handling one item
// can raise any of the others.
void GraphRunner::Drain() {
    while (running_) {
        if (stopDue_) {
            StopNow();
            return;
        }
        if (paused_) {
            // Kept for the resume.
            return;
        }
        if (advanceDue_) {
            Advance();
            continue;
        }
        if (pending_.empty()) {
            return;
        }
        // Taken out of the queue before it is handled, as the actions it starts may append to
        // pending_ and move its storage.
        const PendingEvent event = std::move(pending_.front());
        pending_.erase(pending_.begin());
        HandleEvent(event.name, event.value, event.sender);
    }
}

} // namespace engine
