/*
 * Parses the command line, registers the types and runs the application, whose result becomes the
 * exit code; bad arguments end the program with 2, while help and the type listing end it with 0.
 */
#include "app/airport/Autoplayer.h"
#include "app/airport/GameReport.h"
#include "app/airport/GameTypes.h"
#include "app/airport/TimelineRecorder.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string error;
    const auto commandLine =
        engine::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!commandLine) {
        std::cerr << "airport: " << error << "\n" << engine::CommandLine::Usage();
        return 2;
    }
    if (commandLine->help) {
        std::cout << engine::CommandLine::Usage();
        return 0;
    }
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    // Listing needs only the filled registry, so it returns before an Application is created.
    if (commandLine->listTypes) {
        for (const std::string& name : types.Names()) {
            std::cout << name << "\n";
        }
        return 0;
    }
    engine::Application application(types, *commandLine);
    application.SetReportExtension(
        [&application](nlohmann::json& report) { AddGameReport(report, application.world()); });
    // Both callbacks hold references to locals of main, which stay alive throughout Run. The
    // autoplayer and the timeline are independent options, so a run may have either, both or
    // neither.
    application.SetWorldSetup([&commandLine](engine::World& world) {
        if (commandLine->autoplay) {
            Autoplayer::AddTo(world);
        }
        if (!commandLine->timelineFile.empty()) {
            TimelineRecorder::AddTo(world, commandLine->timelineFile);
        }
    });
    return application.Run();
}
