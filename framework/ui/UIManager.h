#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

#include <string>
#include <vector>

class CanvasObject;

namespace VelmoraGame::UISystem {

// Knows the scene's menu canvases and switches them by name and by bus event.
class UIManager : public VelmoraGame::Singleton::SingletonComponent<UIManager> {
public:
    std::vector<engine::Ref<CanvasObject>> canvasObjects;

    // The first canvas of that exact name; other canvases are left as they are.
    void ActivateWithName(std::string name);
    void DeactivateWithName(std::string name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectCanvasObjects();
    CanvasObject* FindByName(const std::string& name) const;
};

} // namespace VelmoraGame::UISystem
