#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Record.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TypeRegistry;

struct AnimatorBool : Record {
    std::string name;
    bool value = false;
};

// An animation controller reduced to what the game drives: named bool parameters that select the
// clip a character plays. Parameters authored in the scene start with their values; a parameter set
// by code for the first time is added.
class Animator : public Component {
public:
    std::vector<AnimatorBool> parameters;

    void SetBool(std::string_view name, bool value);
    // False for a parameter nobody has set.
    bool GetBool(std::string name) const;
    bool HasParameter(std::string_view name) const;

protected:
    // Makes room for the few parameters a character's code sets, so that the first set of one during
    // play does not allocate.
    void Awake() override;

private:
    static constexpr std::size_t kParametersReserved = 4;

    template <class Self>
    static auto* Find(Self& self, std::string_view name);
};

// Registers the animation components.
void RegisterAnimTypes(TypeRegistry& registry);

} // namespace engine
