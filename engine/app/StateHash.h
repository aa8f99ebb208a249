#pragma once

#include <cstdint>
#include <string>

namespace engine {

class World;

// A fingerprint of the world's state for checking that runs reproduce: every loaded object's path,
// active flag and world place, the preferences and the records the save slots would store now. Equal
// states give equal hashes; floats count by their exact bits.
std::uint64_t StateHash(World& world);
// The hash as 16 hexadecimal digits, as run reports carry it.
std::string StateHashText(World& world);

} // namespace engine
