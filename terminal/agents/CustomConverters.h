#pragma once

// Conversions the game adds to the agent graphs' type converters. Run once per run, by the engine,
// right after the first scene has loaded.
class CustomConverters {
public:
    // A scene object stands for its world position wherever a graph expects a position.
    static void Init();
};
