#include "tests/app/LevelTestSupport.h"

namespace leveltest {

testsupport::TestWorld LevelWorld(const std::filesystem::path& saveDir) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    options.saveDir = saveDir;
    return testsupport::TestWorld(options);
}

engine::SceneObject& Object(testsupport::TestWorld& tw, std::string_view path) {
    engine::SceneObject* object = tw->scenes().activeScene().FindByPath(path);
    if (!object) {
        ADD_FAILURE() << "no object " << path;
        throw std::runtime_error(std::string(path));
    }
    return *object;
}

bool StepUntil(testsupport::TestWorld& tw, const std::function<bool()>& done, double seconds) {
    const double end = tw->time().time() + seconds;
    while (!done() && tw->time().time() < end) {
        tw.Step();
    }
    return done();
}

} // namespace leveltest
