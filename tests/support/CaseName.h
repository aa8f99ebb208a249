#pragma once

#include <cctype>
#include <string>

namespace testsupport {

// A test name from a case's readable name: gtest takes only letters, digits and underscores.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    }
};

} // namespace testsupport
