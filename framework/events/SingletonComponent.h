#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

#include <typeinfo>

namespace VelmoraGame::Singleton {

// Base of every manager the game keeps exactly one of, reached as T::Instance(): found in the loaded
// scenes (inactive objects included) or created on demand on a new object named after the type.
template <class T>
class SingletonComponent : public engine::Component {
public:
    // Set in the scene: the registered instance becomes a root object that survives scene loads.
    bool dontDestroyOnLoad = false;

    static T* Instance() {
        if (T* cached = instance.Get()) {
            return cached;
        }
        engine::World& world = engine::World::Current();
        instance = world.FindObjectOfType<T>(true);
        if (!instance) {
            engine::SceneObject& object = world.CreateObject(TypeName(world));
            // Its creation hook runs inside AddComponent and finds this very component.
            instance = object.AddComponent<T>();
        }
        return instance.Get();
    }

    // The instance once it has been reached, never creating one: for paths such as teardown, where a
    // missing manager must not be brought back.
    static T* Existing() { return instance.Get(); }

protected:
    // Creation-time work of the deriving class, run once on the registered instance.
    virtual void ChildAwake() {}

    void Awake() final {
        T* registered = Instance();
        if (registered != static_cast<T*>(this)) {
            world().Destroy(*this);
            return;
        }
        if (dontDestroyOnLoad) {
            transform().SetParent(nullptr);
            world().DontDestroyOnLoad(sceneObject());
        }
        ChildAwake();
    }

private:
    static std::string TypeName(engine::World& world) {
        const engine::TypeInfo* type = world.types().template Find<T>();
        return type ? type->FullName() : std::string(typeid(T).name());
    }

    inline static engine::Ref<T> instance;
};

} // namespace VelmoraGame::Singleton
