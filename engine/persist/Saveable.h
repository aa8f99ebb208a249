#pragma once

#include <string>

namespace engine {

// A component whose state the save slots keep. OnSave gives the state as text (a JSON record); OnLoad
// restores it after the scene's creation hooks and before its first frame. A text that cannot be read
// should leave the component at its defaults.
class Saveable {
public:
    virtual ~Saveable() = default;
    virtual std::string OnSave() = 0;
    virtual void OnLoad(const std::string& text) = 0;
    virtual bool OnSaveCondition() { return true; }
    // A stable slot key; empty uses the scene name, the object path and the component type.
    virtual std::string SaveKey() const { return {}; }
};

} // namespace engine
