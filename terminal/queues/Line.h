#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"
#include "engine/routines/Routine.h"
#include "framework/layout/Layout3D.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// An ordered queue of walking customers in front of a service point. It moves nobody: it keeps the
// order and tells each customer, by component message, where its place is; the customer walks there.
// The places are the children of the line's object, placed by its Layout3D while authoring.
class Line : public engine::Component {
public:
    int capacity = 3;
    std::string finishEvent = "ProcessingComplete";
    std::string moveToName = "MoveTo";
    std::string lineChanged = "OnToiletLineChanged";
    std::vector<engine::Ref<engine::SceneObject>> linePoints;
    std::vector<engine::Ref<engine::SceneObject>> customers;
    engine::Ref<VelmoraGame::LayoutSystem::Layout3D> layout3D;
    engine::Callback<> OnLineUpdated;

    int Count() const { return static_cast<int>(customers.size()); }
    // Negative when more customers were added than there are places.
    int EmptySpots() const { return capacity - Count(); }
    bool HasEmptySpots() const { return EmptySpots() > 0; }
    // Only a head customer that has arrived at the service point counts.
    bool HasCustomer() const;

    void AddCustomer(engine::Ref<engine::SceneObject> customer);
    void RemoveCustomer(engine::Ref<engine::SceneObject> customer);
    bool IsFirstElementOfLine(engine::Ref<engine::SceneObject> customer) const;

    // The place the next arrival would take; none when every place is handed out.
    engine::SceneObject* GetNextLinePosition() const;
    // A queued customer's own place; anyone else gets the next arrival's place.
    engine::SceneObject* GetNextLinePosition(engine::Ref<engine::SceneObject> customer) const;

    // The caller guarantees 0 <= index < Count().
    template <class T>
    T* GetCustomer(int index) const;

    void AdvanceLine();
    void RearrangeOrder();

    // Authoring: keeps exactly one line point per place.
    void UpdateLine();
    void OnValidate();

protected:
    void Awake() override;

private:
    engine::Routine AdvanceRun();
    engine::Routine RearrangeRun();
    int IndexOf(const engine::Ref<engine::SceneObject>& customer) const;
    int LinePointCount() const { return static_cast<int>(linePoints.size()); }
    void CollectLinePoints();
    void AddLinePoint();
    void RemoveLastLinePoint();
};

template <class T>
T* Line::GetCustomer(int index) const {
    engine::SceneObject* customer = customers[static_cast<std::size_t>(index)].Get();
    return customer ? customer->GetComponent<T>() : nullptr;
}
