#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

// A bottom-bar button that stays locked, in its lock colours, until the player's level reaches
// neededLevel. A locked press pops up a short notice instead.
class UIButton : public engine::Component {
public:
    engine::Ref<engine::Image> buttonBG;
    engine::Ref<engine::Image> buttonIcon;
    int neededLevel = 0;
    // Background and icon colours.
    std::vector<engine::Color> lockColors;
    std::vector<engine::Color> defaultColors;
    engine::Ref<engine::SceneObject> lockPanel;
    bool isShowLockPanel = false;

    virtual void OnClick();
    bool CheckLock() const;
    void SetLock();
    void ShowLockPanel();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The base click, then the lock notice or the named menu.
    void OpenMenu(const std::string& menuName);
};

// The buttons of the bottom bar, each opening its menu by name.
class ButtonMap : public UIButton {
public:
    void OnClick() override;
};

class ButtonPlanes : public UIButton {
public:
    // The new-aircraft notice dot, hidden once the menu opens.
    engine::Ref<engine::SceneObject> warnIcon;

    void OnClick() override;
};

class ButtonRoutes : public UIButton {
public:
    void OnClick() override;
};

class ButtonSafe : public UIButton {
public:
    void OnClick() override;
};

class ButtonUpgrade : public UIButton {
public:
    void OnClick() override;
};

// Opens the settings menu: no sound, never locked.
class ButtonSettings : public engine::Component {
public:
    void OnClick();
};
