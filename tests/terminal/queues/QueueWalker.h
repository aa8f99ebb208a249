#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Registration.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace queuetest {

// Every message the line sent, in the order it was sent.
struct QueueJournal {
    struct Entry {
        std::string who;
        std::string message;
        glm::vec3 place{0.0F};
        std::string text;
        double realTime = 0.0;
        int frame = 0;
    };
    std::vector<Entry> entries;

    // Matches the whole name exactly and returns copies in sending order; an unknown name gives an
    // empty list.
    std::vector<Entry> For(const std::string& who) const {
        std::vector<Entry> found;
        for (const Entry& entry : entries) {
            if (entry.who == who) {
                found.push_back(entry);
            }
        }
        return found;
    }
    std::vector<Entry> Moves(const std::string& who) const {
        std::vector<Entry> moves;
        for (const Entry& entry : For(who)) {
            if (entry.message == "MoveTo") {
                moves.push_back(entry);
            }
        }
        return moves;
    }
};

// A customer stand-in: answers the line's messages and, with a speed, walks straight to its place.
class QueueWalker : public engine::Component {
public:
    // Not owned: the journal must outlive the walker. While it is null, messages still take effect
    // but leave no entry.
    QueueJournal* journal = nullptr;
    float speed = 0.0F;
    std::optional<glm::vec3> place;

    void MoveTo(glm::vec3 target) {
        place = target;
        Record("MoveTo", target, {});
    }
    void SendEvent(std::string name) { Record("SendEvent", glm::vec3{0.0F}, std::move(name)); }
    // Sets the target without a journal entry, so a walk ordered by the test stays apart from the
    // line's moves. A later MoveTo replaces it.
    void WalkAway(glm::vec3 exit) { place = exit; }
    bool Arrived() const { return place && glm::distance(transform().position(), *place) < 1e-3F; }

protected:
    void Update() override {
        if (!place || speed <= 0.0F) {
            return;
        }
        const glm::vec3 to = *place - transform().position();
        const float step = speed * world().time().deltaTime();
        // The last step lands exactly on the place instead of overshooting: at speed 3 and a 0.02
        // s frame the step is 0.06, so a walker 0.05 away is set down on it. The same branch
        // catches a distance of zero, which normalize could not turn into a direction.
        transform().SetPosition(glm::length(to) <= step ? *place
                                                        : transform().position() + glm::normalize(to) * step);
    }

private:
    void Record(const std::string& message, glm::vec3 where, std::string text) {
        if (!journal) {
            return;
        }
        const engine::Time& time = world().time();
        journal->entries.push_back({sceneObject().name(), message, where, std::move(text),
                                    time.realtimeSinceStartup(), time.frameCount()});
    }
};

// A walker that answers only the move, under another message name.
class StepWalker : public engine::Component {
public:
    std::vector<glm::vec3> steps;
    void StepTo(glm::vec3 target) { steps.push_back(target); }
};

inline void RegisterQueueTestTypes(engine::TypeRegistry& registry) {
    registry.Component<QueueWalker>("QueueWalker")
        .Operation("MoveTo", &QueueWalker::MoveTo)
        .Operation("SendEvent", &QueueWalker::SendEvent);
    registry.Component<StepWalker>("StepWalker").Operation("StepTo", &StepWalker::StepTo);
}

inline testsupport::TestWorldOptions
WithQueueTestTypes(std::function<void(engine::TypeRegistry&)> more = {}) {
    testsupport::TestWorldOptions options;
    options.extraTypes = [more = std::move(more)](engine::TypeRegistry& registry) {
        RegisterQueueTestTypes(registry);
        // Calling an empty std::function throws, so the default argument has to be skipped here.
        if (more) {
            more(registry);
        }
    };
    return options;
}

} // namespace queuetest
