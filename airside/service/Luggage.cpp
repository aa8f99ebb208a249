/*
 * On start, passes its list of looks to RandomSkin to show one.
 */
#include "airside/service/Luggage.h"

#include "airside/effects/RandomSkin.h"

void Luggage::Start() {
    RandomSkin::ShowOneOf(luggages);
}
