#pragma once

#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Param.h"

#include <string>

namespace engine {

class GraphOwner;

// Calls a registered operation by name: on a component of the owner's object, or on the object or
// component a variable holds, and keeps the result in a variable. Without a component type the first
// component that has the operation answers. It fails when there is nobody to call, the operation is
// not registered (a warning), the argument does not fit, or a required result is false or none.
// An operation of two parameters takes secondArgument as its second.
class CallOperationAction final : public ActionTask {
public:
    Param<Ref<Object>> target;
    std::string component;
    std::string operation;
    Param<Value> argument;
    Param<Value> secondArgument;
    std::string store;
    bool requireResult = false;

    std::string Description() const override;
    void Validate(ActionCheck& check) const override;

protected:
    void OnStart() override;

private:
    Component* Receiver(Object& object) const;
};

// Reads a registered field of a component (of the owner's object, or of the object a variable holds)
// into a variable: numbers, texts, vectors, object references and asset names. Fails when there is no
// such field or its kind has no variable type.
class GetFieldAction final : public ActionTask {
public:
    Param<Ref<Object>> target;
    std::string component;
    std::string field;
    std::string store;

    std::string Description() const override;
    void Validate(ActionCheck& check) const override;

protected:
    void OnStart() override;
};

// Writes a blackboard variable, converted to its type; fails when the value does not fit.
class SetVariableAction final : public ActionTask {
public:
    std::string variable;
    Param<Value> value;

    std::string Description() const override;
    void Validate(ActionCheck& check) const override;

protected:
    void OnStart() override;
};

// Succeeds when a variable holds something (not false, zero, an empty text or no object) and fails
// otherwise, quietly: it is how a graph branches on what it was given.
class CheckVariableAction final : public ActionTask {
public:
    std::string variable;

    std::string Description() const override;
    void Validate(ActionCheck& check) const override;

protected:
    void OnStart() override;
};

// Sends a named event, with the owner as sender, to the owner's own graph or to the graph owner a
// variable holds. Fails when that owner is gone or its graph does not run.
class SendEventAction final : public ActionTask {
public:
    Param<std::string> event;
    Param<Value> value;
    Param<Ref<GraphOwner>> target;

    std::string Description() const override;
    void Validate(ActionCheck& check) const override;

protected:
    void OnStart() override;
};

// Waits this many seconds of game time, then succeeds.
class WaitAction final : public ActionTask {
public:
    Param<float> seconds{1.0F};

    std::string Description() const override;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace engine
