#include "engine/core/Culture.h"

#include <locale>
#include <stdexcept>

namespace engine {

Culture Culture::FromEnvironment() {
    try {
        const std::locale environment("");
        return {std::use_facet<std::numpunct<char>>(environment).decimal_point()};
    } catch (const std::runtime_error&) {
        // An environment naming a locale that is not installed: numbers stay invariant.
        return Invariant();
    }
}

} // namespace engine
