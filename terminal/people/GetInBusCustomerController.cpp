#include "terminal/people/GetInBusCustomerController.h"

// The arrivals themselves (passengers, taxi travellers, toilet customers, visitors) join with the
// passenger flow; until then an aircraft's stand lets nobody off.
void GetInBusCustomerController::BusArrived(engine::Ref<engine::SceneObject> /*point*/) {}
