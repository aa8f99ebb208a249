#include "airside/traffic/CarStation.h"

#include "terminal/people/Customer.h"

void CarStation::AssignGetInPassenger(Customer& customer) {
    getInPassenger = customer;
    readyForGettingPassenger = false;
    customer.SetController(engine::Ref<CarStation>(this));
}
