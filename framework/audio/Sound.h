#pragma once

#include "engine/reflect/Record.h"

#include <string>

namespace engine {
class AudioClip;
}

// One row of a sound table: the name the game plays it by and its clip.
struct Sound : engine::Record {
    std::string name;
    engine::AudioClip* clip = nullptr;
};
