/*
 * Hands one type registry to the stations, tasks and rewards registration functions in turn.
 */
#include "economy/EconomyTypes.h"

#include "economy/rewards/RewardsTypes.h"
#include "economy/stations/StationsTypes.h"
#include "economy/tasks/TasksTypes.h"

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
    RegisterStationsTypes(registry);
    RegisterTasksTypes(registry);
    RegisterRewardsTypes(registry);
}
