/*
 * Runs a queue in which the customer at index i belongs on the line point at index i, and index 0
 * is being served. Joining, leaving and advancing change the customer list first; a routine then
 * sends customers to their points one after another. The points are the object's children,
 * collected in Awake, and UpdateLine adds or removes children to match the capacity. Listeners of
 * OnLineUpdated hear of a change in the list, not of anyone's arrival.
 */
#include "terminal/queues/Line.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routines/Messages.h"
#include "framework/layout/Layout3DElement.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {

constexpr float kArrivalDistance = 1.0F;
constexpr float kRearrangeDelaySeconds = 0.1F;
constexpr float kStepSeconds = 0.2F;
constexpr float kAdvanceSeconds = 0.5F;

} // namespace

void Line::Awake() {
    CollectLinePoints();
    layout3D = GetComponent<VelmoraGame::LayoutSystem::Layout3D>();
}

void Line::CollectLinePoints() {
    linePoints.clear();
    for (engine::Transform* child : transform().children()) {
        linePoints.emplace_back(&child->Owner());
    }
}

int Line::IndexOf(const engine::Ref<engine::SceneObject>& customer) const {
    if (!customer) {
        // Both a null customer and one who is not queuing give -1, which the callers treat alike.
        return -1;
    }
    const auto found = std::find(customers.begin(), customers.end(), customer);
    return found == customers.end() ? -1 : static_cast<int>(found - customers.begin());
}

bool Line::HasCustomer() const {
    if (customers.empty() || linePoints.empty()) {
        return false;
    }
    const engine::SceneObject* head = customers.front().Get();
    const engine::SceneObject* servicePoint = linePoints.front().Get();
    if (!head || !servicePoint) {
        return false;
    }
    // Being first in the list is not enough: the head counts only once it is within 1 unit of the
    // service point.
    return glm::distance(head->transform().position(), servicePoint->transform().position()) <
           kArrivalDistance;
}

void Line::AddCustomer(engine::Ref<engine::SceneObject> customer) {
    // A second entry for the same customer would take up two places.
    if (!customer || IndexOf(customer) >= 0) {
        return;
    }
    customers.push_back(customer);
    // The method is called by name, so renaming RearrangeOrder means changing this string too.
    // Listeners are told at once, before the delayed walk begins.
    Invoke("RearrangeOrder", kRearrangeDelaySeconds);
    OnLineUpdated.Invoke();
}

void Line::RemoveCustomer(engine::Ref<engine::SceneObject> customer) {
    const int index = IndexOf(customer);
    if (index < 0) {
        return;
    }
    customers.erase(customers.begin() + index);
    // Its first step runs now, so the new head is on its way before anyone hears of the change.
    RearrangeOrder();
    // A message handler may change the line; everybody queuing at this moment hears of it once.
    const std::vector<engine::Ref<engine::SceneObject>> stillQueuing = customers;
    for (const engine::Ref<engine::SceneObject>& queued : stillQueuing) {
        if (engine::SceneObject* object = queued.Get()) {
            engine::SendMessage(*object, "SendEvent", lineChanged);
        }
    }
    OnLineUpdated.Invoke();
}

bool Line::IsFirstElementOfLine(engine::Ref<engine::SceneObject> customer) const {
    return IndexOf(customer) == 0;
}

engine::SceneObject* Line::GetNextLinePosition() const {
    // With 3 customers and 5 points the next place is linePoints[3]; with 5 customers nothing is
    // free and the result is null.
    if (Count() >= LinePointCount()) {
        return nullptr;
    }
    return linePoints[customers.size()].Get();
}

engine::SceneObject* Line::GetNextLinePosition(engine::Ref<engine::SceneObject> customer) const {
    const int index = IndexOf(customer);
    // A queuing customer gets its own point. Its index is below Count, so it is in range whenever
    // there are at least as many points as customers.
    if (index >= 0 && LinePointCount() >= Count()) {
        return linePoints[static_cast<std::size_t>(index)].Get();
    }
    return GetNextLinePosition();
}

void Line::AdvanceLine() {
    StartRoutine(AdvanceRun());
}

void Line::RearrangeOrder() {
    // A run already under way is not stopped, so a customer may be sent to its point more than
    // once.
    StartRoutine(RearrangeRun());
}

engine::Routine Line::AdvanceRun() {
    // Erasing the first element of an empty vector is undefined.
    if (customers.empty()) {
        co_return;
    }
    customers.erase(customers.begin());
    OnLineUpdated.Invoke();
    // The head has left the list already, but the others stay put for half a second before they
    // move up.
    co_await engine::WaitRealSeconds{kAdvanceSeconds};
    RearrangeOrder();
}

// The queue is read afresh at every step: customers who join or leave while the run waits count.
engine::Routine Line::RearrangeRun() {
    for (int i = 0; i < Count(); ++i) {
        if (i >= LinePointCount()) {
            // Customers beyond the last point stay in the queue without a move order until
            // somebody ahead leaves.
            continue;
        }
        engine::SceneObject* customer = customers[static_cast<std::size_t>(i)].Get();
        const engine::SceneObject* point = linePoints[static_cast<std::size_t>(i)].Get();
        if (!customer || !point) {
            co_return;
        }
        engine::SendMessage(*customer, moveToName, point->transform().position());
        // The pause staggers the queue: the third customer sets off 0.4 seconds after the first.
        co_await engine::WaitRealSeconds{kStepSeconds};
    }
}

void Line::UpdateLine() {
    // A negative capacity means no places; never chase a child count below zero.
    const std::size_t wanted = static_cast<std::size_t>(std::max(capacity, 0));
    // Each pass changes the child count by one, so a capacity of 5 with 3 children takes two
    // passes.
    while (transform().childCount() != wanted) {
        if (transform().childCount() < wanted) {
            AddLinePoint();
        } else {
            RemoveLastLinePoint();
        }
    }
}

void Line::AddLinePoint() {
    engine::SceneObject& point =
        world().CreateObject("Line Point " + std::to_string(transform().childCount()));
    point.AddComponent<VelmoraGame::LayoutSystem::Layout3DElement>();
    point.transform().SetParent(&transform(), true);
    linePoints.emplace_back(&point);
}

void Line::RemoveLastLinePoint() {
    // Popping an empty vector is undefined, and the list can be empty while children exist if
    // CollectLinePoints has not run.
    if (!linePoints.empty()) {
        linePoints.pop_back();
    }
    engine::Transform* last = transform().GetChild(transform().childCount() - 1);
    // The loop in UpdateLine rereads the child count, so the child has to be gone on return; a
    // deferred removal would keep it looping.
    world().lifecycle().DestroyNow(last->Owner());
}

void Line::OnValidate() {
    capacity = std::max(capacity, 0);
    if (static_cast<std::size_t>(capacity) == transform().childCount()) {
        return;
    }
    UpdateLine();
    // Looked up afresh because layout3D is set in Awake, which need not have run by now.
    if (auto* layout = GetComponent<VelmoraGame::LayoutSystem::Layout3D>()) {
        layout->RebuildLayout();
    }
}
