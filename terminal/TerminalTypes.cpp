/*
 * Makes the terminal's classes known to the engine's type registry under text names, so that data
 * and graphs can refer to them without C++ code. RegisterTerminalTypes passes the one registry
 * through a function per group, and each registration is a chain of calls that ties a name to a
 * pointer to a member. Component chains list Field and Operation entries, Action chains list Param
 * entries. No component or action is created here. The text is the contract: the compiler catches
 * a renamed member, but not a text name that data still spells the old way.
 */
#include "terminal/TerminalTypes.h"

#include "airside/traffic/CarStation.h"

#include "engine/anim/Animator.h"
#include "engine/camera/PinchZoomController.h"
#include "engine/fsm/ActionRegistration.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMaskCodec.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Text.h"
#include "terminal/agents/ClickableObject.h"
#include "terminal/agents/CustomConverters.h"
#include "terminal/agents/DynamicAreaBorder.h"
#include "terminal/agents/MotionActions.h"
#include "terminal/agents/NPC.h"
#include "terminal/agents/NPCController.h"
#include "terminal/agents/NPCPoint.h"
#include "terminal/agents/Player.h"
#include "terminal/agents/RandomOffset.h"
#include "terminal/agents/StringToSceneObject.h"
#include "terminal/agents/WaitRandom.h"
#include "terminal/agents/WalkActions.h"
#include "terminal/agents/WanderGuard.h"
#include "terminal/people/CheckinArea.h"
#include "terminal/people/CheckinPoint.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/people/Door.h"
#include "terminal/people/GetInBusCustomerController.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerCount.h"
#include "terminal/people/PassengerSpawner.h"
#include "terminal/people/Seat.h"
#include "terminal/people/SecurityArea.h"
#include "terminal/people/SecurityPoint.h"
#include "terminal/people/WaitingArea.h"
#include "terminal/queues/Line.h"
#include "terminal/queues/LineChangeTracker.h"
#include "terminal/toilets/Cleaner.h"
#include "terminal/toilets/ProgressBarToilet.h"
#include "terminal/toilets/Toilet.h"
#include "terminal/toilets/ToiletController.h"

namespace {

using LineCustomer = engine::Ref<engine::SceneObject>;

// Registers the waiting line and its tracker. The tracker exposes just the line it refers to, so
// whatever else is wanted by name from a queue has to be an entry of Line.
void RegisterQueues(engine::TypeRegistry& registry) {
    // The occupancy figures Count, EmptySpots and HasEmptySpots are operations, so they are asked
    // for by a call, while capacity is a plain field. The cast on GetNextLinePosition fixes the
    // exact signature, a const member taking a customer reference; if that signature changes, the
    // cast has to change with it.
    registry.Component<Line>("Line")
        .Field("capacity", &Line::capacity)
        .Field("finishEvent", &Line::finishEvent)
        .Field("moveToName", &Line::moveToName)
        .Field("lineChanged", &Line::lineChanged)
        .Field("linePoints", &Line::linePoints)
        .Field("layout3D", &Line::layout3D)
        .Operation("Count", &Line::Count)
        .Operation("EmptySpots", &Line::EmptySpots)
        .Operation("HasEmptySpots", &Line::HasEmptySpots)
        .Operation("HasCustomer", &Line::HasCustomer)
        .Operation("AddCustomer", &Line::AddCustomer)
        .Operation("RemoveCustomer", &Line::RemoveCustomer)
        .Operation("IsFirstElementOfLine", &Line::IsFirstElementOfLine)
        // Called by name with no customer (an empty reference) it names the next arrival's place.
        .Operation("GetNextLinePosition", static_cast<engine::SceneObject* (Line::*)(LineCustomer) const>(
                                              &Line::GetNextLinePosition))
        .Operation("AdvanceLine", &Line::AdvanceLine)
        .Operation("RearrangeOrder", &Line::RearrangeOrder)
        .Operation("UpdateLine", &Line::UpdateLine)
        .Operation("OnValidate", &Line::OnValidate);
    registry.Component<LineChangeTracker>("LineChangeTracker").Field("line", &LineChangeTracker::line);
}

// Registers the walking visitors, the points they use and the helpers around them. Names are
// scoped by their component: animator or navMeshAgent can appear again in another registration,
// bound to that class's own member.
void RegisterVisitors(engine::TypeRegistry& registry) {
    // SendEvent needs no cast here, unlike the ones of Customer and Cleaner, because its bare
    // member pointer is already unambiguous. Adding an overload to NPC would stop this line from
    // compiling until a cast picks one.
    registry.Component<NPC>("NPC")
        .Field("animator", &NPC::animator)
        .Field("fsmOwner", &NPC::fsmOwner)
        .Field("nPCController", &NPC::nPCController)
        .Field("navMeshAgent", &NPC::navMeshAgent)
        .Field("stringToSceneObject", &NPC::stringToSceneObject)
        .Operation("DestroyNpc", &NPC::DestroyNpc)
        .Operation("SendEvent", &NPC::SendEvent)
        .Operation("Turn", &NPC::Turn)
        .Operation("SetAnim", &NPC::SetAnim)
        .Operation("SetNavMesh", &NPC::SetNavMesh);
    // destroyPoint can be reached both as a field and through GetDestroyPoint, while entryPoint is
    // exposed as a field alone. SpawnNpc and SpawnExternalNpc are separate entries, so a caller
    // chooses the way of spawning by name.
    registry.Component<NPCController>("NPCController")
        .Field("maxNpcCount", &NPCController::maxNpcCount)
        .Field("initialNpcCount", &NPCController::initialNpcCount)
        .Field("nPCTemplate", &NPCController::nPCTemplate)
        .Field("destroyPoint", &NPCController::destroyPoint)
        .Field("entryPoint", &NPCController::entryPoint)
        .Operation("SpawnNpc", &NPCController::SpawnNpc)
        .Operation("IsNpcSpawnable", &NPCController::IsNpcSpawnable)
        .Operation("SpawnExternalNpc", &NPCController::SpawnExternalNpc)
        .Operation("GetNPCPoint", &NPCController::GetNPCPoint)
        .Operation("GetDestroyPoint", &NPCController::GetDestroyPoint);
    // The field isAvailable and the operation IsAvailable differ only in the case of one letter,
    // so the spelling has to be exact. NPC_stringToSceneObject likewise keeps the unusual spelling
    // of its member.
    registry.Component<NPCPoint>("NPCPoint")
        .Field("waitingTime", &NPCPoint::waitingTime)
        .Field("isAvailable", &NPCPoint::isAvailable)
        .Field("animName", &NPCPoint::animName)
        .Field("point", &NPCPoint::point)
        .Field("NPC_stringToSceneObject", &NPCPoint::NPC_stringToSceneObject)
        .Field("activateObject", &NPCPoint::activateObject)
        .Field("deactivateObject", &NPCPoint::deactivateObject)
        .Operation("IsAvailable", &NPCPoint::IsAvailable)
        .Operation("SetAvailable", &NPCPoint::SetAvailable)
        .Operation("NpcReached", &NPCPoint::NpcReached);
    // Registered as a Struct and not as a Component, since it is a plain value of two members and
    // not something added to an object. Both field names begin with a capital, unlike those of the
    // component below.
    registry.Struct<StringToSceneObjectStruct>("StringToSceneObjectStruct")
        .Field("String", &StringToSceneObjectStruct::String)
        .Field("SceneObject", &StringToSceneObjectStruct::SceneObject);
    registry.Component<StringToSceneObject>("StringToSceneObject")
        .Field("stringToSceneObjects", &StringToSceneObject::stringToSceneObjects)
        .Operation("GetSceneObject", &StringToSceneObject::GetSceneObject)
        .Operation("SetSceneObject", &StringToSceneObject::SetSceneObject)
        .Operation("Activate", &StringToSceneObject::Activate)
        .Operation("DeActivateAll", &StringToSceneObject::DeActivateAll);
    registry.Component<ClickableObject>("ClickableObject")
        .Field("clickEvent", &ClickableObject::clickEvent)
        .Field("clickMask", &ClickableObject::clickMask);
    // The border sizes and positions come in pairs, one for zoomed out and one for zoomed in. An
    // entry added to one side usually needs its partner on the other, or data could describe just
    // one end of the zoom.
    registry.Component<DynamicAreaBorder>("DynamicAreaBorder")
        .Field("areaCollider", &DynamicAreaBorder::areaCollider)
        .Field("pinchCamera", &DynamicAreaBorder::pinchCamera)
        .Field("zoomOutBorderSize", &DynamicAreaBorder::zoomOutBorderSize)
        .Field("zoomInBorderSize", &DynamicAreaBorder::zoomInBorderSize)
        .Field("zoomOutBorderPosition", &DynamicAreaBorder::zoomOutBorderPosition)
        .Field("zoomInBorderPosition", &DynamicAreaBorder::zoomInBorderPosition)
        .Field("roofVisibilityActivatorThreshold", &DynamicAreaBorder::roofVisibilityActivatorThreshold);
    // A bare registration is still useful: the type can be found by name and added to an object.
    // It exposes no fields or operations, so data has nothing to set on it.
    registry.Component<Player>("Player");
}

// Registers graph actions that move an agent. The three Walk actions share speed, keepDistance and
// overrideAnimator from WalkBase, yet each chain lists them again, so a parameter added to
// WalkBase has to be added in three places here.
void RegisterWalkingActions(engine::TypeRegistry& registry) {
    registry.Action<Walk>("Walk")
        .Param("target", &Walk::target)
        .Param("speed", &WalkBase::speed)
        .Param("keepDistance", &WalkBase::keepDistance)
        .Param("overrideAnimator", &WalkBase::overrideAnimator);
    // The target pointer is taken from Walk, which works because WalkNear derives from it. The
    // same four names as in Walk mean that a graph can swap one action for the other and keep its
    // parameters.
    registry.Action<WalkNear>("WalkNear")
        .Param("target", &Walk::target)
        .Param("speed", &WalkBase::speed)
        .Param("keepDistance", &WalkBase::keepDistance)
        .Param("overrideAnimator", &WalkBase::overrideAnimator);
    // Here target is WalkVector3's own member and not the one of Walk, though the parameter name
    // is the same. The other three still come from WalkBase.
    registry.Action<WalkVector3>("WalkVector3")
        .Param("target", &WalkVector3::target)
        .Param("speed", &WalkBase::speed)
        .Param("keepDistance", &WalkBase::keepDistance)
        .Param("overrideAnimator", &WalkBase::overrideAnimator);
    // speed and keepDistance are named through WanderGuard and not through WalkBase, so a change
    // to the shared walking parameters does not by itself carry over to this chain.
    registry.Action<WanderGuard>("WanderGuard")
        .Param("speed", &WanderGuard::speed)
        .Param("keepDistance", &WanderGuard::keepDistance)
        .Param("minWanderDistance", &WanderGuard::minWanderDistance)
        .Param("maxWanderDistance", &WanderGuard::maxWanderDistance)
        .Param("repeat", &WanderGuard::repeat);
    registry.Action<RandomOffset>("RandomOffset")
        .Param("vector", &RandomOffset::vector)
        .Param("radius", &RandomOffset::radius)
        .Param("innerRadius", &RandomOffset::innerRadius);
}

// Registers the actions that move, turn or delay an agent. The destination or direction is called
// target in the DOMove and FaceDirection actions, but vector in DOLookAt, DOLookAtXZ, DODirection
// and RotateAround; a graph has to use the name of the action it holds.
void RegisterMotionActions(engine::TypeRegistry& registry) {
    // DOMove and DOMoveAndRotate expose no time or speed, so a graph can choose where they go but
    // not how long they take.
    registry.Action<DOMove>("DOMove").Param("target", &DOMove::target);
    registry.Action<DOMoveAndRotate>("DOMoveAndRotate").Param("target", &DOMoveAndRotate::target);
    registry.Action<FaceDirection>("FaceDirection")
        .Param("target", &FaceDirection::target)
        .Param("time", &FaceDirection::time);
    registry.Action<FaceDirectionVector3>("FaceDirectionVector3")
        .Param("target", &FaceDirectionVector3::target)
        .Param("time", &FaceDirectionVector3::time);
    registry.Action<DOLookAt>("DOLookAt").Param("vector", &DOLookAt::vector).Param("time", &DOLookAt::time);
    registry.Action<DOLookAtXZ>("DOLookAtXZ")
        .Param("vector", &DOLookAtXZ::vector)
        .Param("time", &DOLookAtXZ::time);
    registry.Action<DODirection>("DODirection")
        .Param("vector", &DODirection::vector)
        .Param("time", &DODirection::time);
    // Takes a speed where the turning actions above take a time, and a repeat flag as WanderGuard
    // does.
    registry.Action<RotateAround>("RotateAround")
        .Param("vector", &RotateAround::vector)
        .Param("speed", &RotateAround::speed)
        .Param("repeat", &RotateAround::repeat);
    // Each enumerator is given as a text and value pair, so the order in this list does not
    // matter. An enumerator added to FinishStatus needs its own pair here before data can name it.
    registry.Enum<FinishStatus>("FinishStatus",
                                {{"Failure", FinishStatus::Failure}, {"Success", FinishStatus::Success}});
    registry.Action<WaitRandom>("WaitRandom")
        .Param("waitMin", &WaitRandom::waitMin)
        .Param("waitMax", &WaitRandom::waitMax)
        .Param("finishStatus", &WaitRandom::finishStatus);
}

// Combines the three agent groups and adds the one piece of deferred work in these registrations.
void RegisterAgents(engine::TypeRegistry& registry) {
    RegisterVisitors(registry);
    RegisterWalkingActions(registry);
    RegisterMotionActions(registry);
    // Init is handed over as a function pointer and not called now. It is left for the registry to
    // run once the first scene has loaded, so nothing during registration may count on its effect.
    registry.RunAfterFirstSceneLoad(&CustomConverters::Init);
}

// Registers passengers, what spawns and counts them, and the controller for bus arrivals.
void RegisterPassengers(engine::TypeRegistry& registry) {
    registry.Component<PassengerCount>("PassengerCount")
        .Field("pendingPassengerCountText", &PassengerCount::pendingPassengerCountText)
        .Operation("UpdatePassengerCount", &PassengerCount::UpdatePassengerCount)
        .Operation("Show", &PassengerCount::Show)
        .Operation("Hide", &PassengerCount::Hide);
    // The seat is exposed as a field, but the check-in, security and waiting places are reached
    // through Get operations, so a graph calls for those instead of reading a stored member. speed
    // and speedRange are separate entries, and data can set either one alone.
    registry.Component<Passenger>("Passenger")
        .Field("animator", &Passenger::animator)
        .Field("fsmOwner", &Passenger::fsmOwner)
        .Field("speed", &Passenger::speed)
        .Field("speedRange", &Passenger::speedRange)
        .Field("navMeshAgent", &Passenger::navMeshAgent)
        .Field("seat", &Passenger::seat)
        .Operation("GetCheckinPoint", &Passenger::GetCheckinPoint)
        .Operation("GetSecurityPoint", &Passenger::GetSecurityPoint)
        .Operation("GetWaitingPoint", &Passenger::GetWaitingPoint)
        .Operation("GetWaitingArea", &Passenger::GetWaitingArea)
        .Operation("RotateTo", &Passenger::RotateTo)
        .Operation("Sit", &Passenger::Sit)
        .Operation("CheckIn", &Passenger::CheckIn)
        .Operation("OnBoardingTime", &Passenger::OnBoardingTime)
        .Operation("InitDestroy", &Passenger::InitDestroy);
    // The names follow the members, which is why CustomerSpawnable stands beside RemovePassenger.
    // Making them uniform here alone would break callers that use the present text.
    registry.Component<PassengerSpawner>("PassengerSpawner")
        .Field("dontDestroyOnLoad", &PassengerSpawner::dontDestroyOnLoad)
        .Field("passengerTemplate", &PassengerSpawner::passengerTemplate)
        .Field("maxPassengers", &PassengerSpawner::maxPassengers)
        .Operation("CustomerSpawnable", &PassengerSpawner::CustomerSpawnable)
        .Operation("RemovePassenger", &PassengerSpawner::RemovePassenger)
        .Operation("IncreaseMaxPassengers", &PassengerSpawner::IncreaseMaxPassengers)
        .Operation("SpawnPassenger", &PassengerSpawner::SpawnPassenger);
    // This controller refers to several destinations at once: toilets, taxis, the passenger
    // spawner and two separate NPC controllers. Each is its own field, so a new destination needs
    // another entry here before data can wire it.
    registry.Component<GetInBusCustomerController>("GetInBusCustomerController")
        .Field("dontDestroyOnLoad", &GetInBusCustomerController::dontDestroyOnLoad)
        .Field("toiletController", &GetInBusCustomerController::toiletController)
        .Field("taxiStation", &GetInBusCustomerController::taxiStation)
        .Field("passengerSpawner", &GetInBusCustomerController::passengerSpawner)
        .Field("nPCController_Pedestrian", &GetInBusCustomerController::nPCController_Pedestrian)
        .Field("nPCController_Snow", &GetInBusCustomerController::nPCController_Snow)
        .Field("maxSpawnedCount", &GetInBusCustomerController::maxSpawnedCount)
        .Operation("BusArrived", &GetInBusCustomerController::BusArrived)
        .Operation("SpawnRandom", &GetInBusCustomerController::SpawnRandom);
}

void RegisterCustomers(engine::TypeRegistry& registry) {
    // The cast picks the SendEvent overload that takes a string by value. A bare pointer to an
    // overloaded member has no single type, so the chain could not deduce what to bind.
    registry.Component<Customer>("Customer")
        .Field("animator", &Customer::animator)
        .Field("fsmOwner", &Customer::fsmOwner)
        .Field("navMeshAgent", &Customer::navMeshAgent)
        .Field("toiletController", &Customer::toiletController)
        .Field("taxiStation", &Customer::taxiStation)
        .Operation("RotateTo", &Customer::RotateTo)
        .Operation("SendEvent", static_cast<void (Customer::*)(std::string)>(&Customer::SendEvent));
    // Carries the same operation names as PassengerSpawner, bound to this class's own members, so
    // the text says passengers while the limit field is maxCustomers. Unlike that spawner it
    // exposes no spawn operation; SpawnCustomer is registered on ToiletController.
    registry.Component<CustomerSpawner>("CustomerSpawner")
        .Field("customerTemplate", &CustomerSpawner::customerTemplate)
        .Field("maxCustomers", &CustomerSpawner::maxCustomers)
        .Operation("CustomerSpawnable", &CustomerSpawner::CustomerSpawnable)
        .Operation("RemovePassenger", &CustomerSpawner::RemovePassenger)
        .Operation("IncreaseMaxPassengers", &CustomerSpawner::IncreaseMaxPassengers);
}

// Registers the places people use and the doors they pass.
void RegisterPlaces(engine::TypeRegistry& registry) {
    registry.Component<Seat>("Seat")
        .Field("isOccupied", &Seat::isOccupied)
        .Field("passenger", &Seat::passenger)
        .Field("sittable", &Seat::sittable)
        .Operation("Occupy", &Seat::Occupy)
        .Operation("Leave", &Seat::Leave);
    // Two ways to get a seat are exposed, GetAvailableSeat and GetRandomAvailableSeat. Occupying
    // one is a separate operation on Seat itself.
    registry.Component<WaitingArea>("WaitingArea")
        .Field("dontDestroyOnLoad", &WaitingArea::dontDestroyOnLoad)
        .Operation("CleanSeats", &WaitingArea::CleanSeats)
        .Operation("GetAvailableSeat", &WaitingArea::GetAvailableSeat)
        .Operation("GetRandomAvailableSeat", &WaitingArea::GetRandomAvailableSeat);
    // The areas expose GetRandom, while the point types are registered with no members. Those bare
    // entries still matter, because a type without one cannot be found by its name.
    registry.Component<CheckinArea>("CheckinArea").Operation("GetRandom", &CheckinArea::GetRandom);
    registry.Component<CheckinPoint>("CheckinPoint");
    registry.Component<SecurityArea>("SecurityArea").Operation("GetRandom", &SecurityArea::GetRandom);
    registry.Component<SecurityPoint>("SecurityPoint");
    registry.Component<Door>("Door")
        .Field("doorLeft", &Door::doorLeft)
        .Field("doorRight", &Door::doorRight)
        .Field("openX", &Door::openX);
    // Lists doorLeft and doorRight itself, with no Base entry for Door, so the two chains are
    // independent. The opening value differs as well: openY here, openX on Door, and data written
    // for one does not fit the other.
    registry.Component<InsideDoor>("InsideDoor")
        .Field("doorLeft", &InsideDoor::doorLeft)
        .Field("doorRight", &InsideDoor::doorRight)
        .Field("openY", &InsideDoor::openY);
}

// Registers the toilets, their progress display and the cleaner. Three of the four name a C++ base
// through Base; those bases are not registered by the functions here, so their own members are not
// listed in these chains.
void RegisterToilets(engine::TypeRegistry& registry) {
    // CustomerSpawnable and SpawnCustomer are separate operations, so a caller by name can ask
    // first and spawn afterwards. The cast selects the overload without arguments, the one form
    // that a call by name with no position can use.
    registry.Component<ToiletController>("ToiletController")
        .Base<Workstation>()
        .Field("toilets", &ToiletController::toilets)
        .Field("line", &ToiletController::line)
        .Field("customerSpawner", &ToiletController::customerSpawner)
        .Field("spawnPos", &ToiletController::spawnPos)
        // Called by name every 10 s; the arrivals at a stand spawn at a position from code.
        .Operation("SpawnCustomer",
                   static_cast<void (ToiletController::*)()>(&ToiletController::SpawnCustomer))
        .Operation("CustomerSpawnable", &ToiletController::CustomerSpawnable)
        .Operation("GetToilet", &ToiletController::GetToilet)
        .Operation("GetNeedToCleanToilet", &ToiletController::GetNeedToCleanToilet)
        .Operation("GetExitPoint", &ToiletController::GetExitPoint)
        .Operation("RemoveCustomer", &ToiletController::RemoveCustomer);
    // isNeedToClean, isClean and isEmpty are three separate fields, so data can set them in
    // combinations, and whoever adds a state has to consider them together. IsClean is an
    // operation beside the field isClean, told apart by one capital letter.
    registry.Component<Toilet>("Toilet")
        .Base<ReservationSpot>()
        .Field("toiletController", &Toilet::toiletController)
        .Field("progressBarToilet", &Toilet::progressBarToilet)
        .Field("door", &Toilet::door)
        .Field("isNeedToClean", &Toilet::isNeedToClean)
        .Field("isClean", &Toilet::isClean)
        .Field("isEmpty", &Toilet::isEmpty)
        .Operation("IsAvailable", &Toilet::IsAvailable)
        .Operation("ReserveToilet", &Toilet::ReserveToilet)
        .Operation("SetClean", &Toilet::SetClean)
        .Operation("Clicked", &Toilet::Clicked)
        .Operation("StartToClean", &Toilet::StartToClean)
        .Operation("IsClean", &Toilet::IsClean)
        .Operation("OpenDoor", &Toilet::OpenDoor);
    // The OnProcess and OnVault entries let events reach the display by name. The fields
    // progressUI, readyUI and vaultFullUI refer to the pieces it shows, and toilet links back to
    // the Toilet, which refers here through progressBarToilet.
    registry.Component<ProgressBarToilet>("ProgressBarToilet")
        .Base<ProgressBar>()
        .Field("toilet", &ProgressBarToilet::toilet)
        .Field("progressUI", &ProgressBarToilet::progressUI)
        .Field("readyUI", &ProgressBarToilet::readyUI)
        .Field("vaultFullUI", &ProgressBarToilet::vaultFullUI)
        .Operation("SetClickableUI", &ProgressBarToilet::SetClickableUI)
        .Operation("SetWaitUI", &ProgressBarToilet::SetWaitUI)
        .Operation("OnProcessStarted", &ProgressBarToilet::OnProcessStarted)
        .Operation("OnProcessFinished", &ProgressBarToilet::OnProcessFinished)
        .Operation("OnVaultFulled", &ProgressBarToilet::OnVaultFulled)
        .Operation("OnVaultCollected", &ProgressBarToilet::OnVaultCollected)
        .Operation("DeactivateUI", &ProgressBarToilet::DeactivateUI);
    // SendEvent needs the same cast as in Customer, to settle on the version that takes a string.
    // idlePoint is a field, so each cleaner in the data can have its own.
    registry.Component<Cleaner>("Cleaner")
        .Field("toiletController", &Cleaner::toiletController)
        .Field("animator", &Cleaner::animator)
        .Field("fsmOwner", &Cleaner::fsmOwner)
        .Field("navMeshAgent", &Cleaner::navMeshAgent)
        .Field("idlePoint", &Cleaner::idlePoint)
        .Operation("StartAnim", &Cleaner::StartAnim)
        .Operation("StopAnim", &Cleaner::StopAnim)
        .Operation("RotateTo", &Cleaner::RotateTo)
        .Operation("SendEvent", static_cast<void (Cleaner::*)(std::string)>(&Cleaner::SendEvent));
}

} // namespace

// The one function here that other code can call; the helpers are private to this file. A new
// group has to be called from here, or from a helper that is, otherwise its types stay unknown to
// the registry and cannot be found by name.
void RegisterTerminalTypes(engine::TypeRegistry& registry) {
    RegisterQueues(registry);
    RegisterAgents(registry);
    RegisterPassengers(registry);
    RegisterCustomers(registry);
    RegisterPlaces(registry);
    RegisterToilets(registry);
}
