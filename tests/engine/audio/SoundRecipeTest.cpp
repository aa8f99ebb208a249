/*
 * Checks that JSON sound recipes are parsed, rendered to clips and loaded into the asset database,
 * and that broken ones are reported precisely. Some tests render small inline recipes whose result
 * can be worked out; others load the recipes of the game's content folder or write faulty ones to
 * a temporary folder. Rendered sound is judged by measurements such as loudness, peak and zero
 * crossings over a time window, so most checks allow a tolerance. One table of the game's sounds
 * drives the content tests.
 */
#include "engine/audio/SoundRecipe.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

std::filesystem::path SoundsDir() {
    return testsupport::ContentDir() / "sounds";
}

// Returns null when the recipe is rejected. Text that is not valid JSON never gets that far, as
// the JSON parser throws first.
std::unique_ptr<AudioClip> Render(const std::string& recipe) {
    const auto parsed = engine::SoundRecipe::Parse(nlohmann::json::parse(recipe), "test", "test recipe");
    return parsed ? engine::Synthesize(*parsed) : nullptr;
}

// Root mean square, a measure of loudness: a full-scale square wave gives 1 and a full-scale sine
// about 0.71. An empty span gives 0 instead of dividing by zero.
double Rms(std::span<const float> samples) {
    double sum = 0.0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

float Peak(std::span<const float> samples) {
    float peak = 0.0F;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Returns a view into the clip, so the clip must outlive it. The end is cut to the clip's length
// but the start is not, so fromSeconds must lie inside the clip. Frame numbers are used directly
// as sample indexes, which fits mono clips.
std::span<const float> Window(const AudioClip& clip, double fromSeconds, double toSeconds) {
    const auto from = static_cast<std::size_t>(fromSeconds * clip.sampleRate());
    const auto to = std::min(clip.frames(), static_cast<std::size_t>(toSeconds * clip.sampleRate()));
    return clip.samples().subspan(from, to - from);
}

// Counts changes of sign, with zero taken as positive. A plain tone crosses twice per period, so
// the count over a window gives its frequency.
int ZeroCrossings(std::span<const float> samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0.0F) != (samples[i] < 0.0F) ? 1 : 0;
    }
    return crossings;
}

struct ContentSound {
    const char* name;
    bool loop;
    double minSeconds;
    double maxSeconds;
};

// A sound added to or removed from the content folder needs the same change here, because one test
// compares the two sets of names exactly. The loop flag chooses which checks a sound gets:
// seamless joining for loops, prompt start and quiet end for the others.
constexpr ContentSound kContentSounds[] = {
    {"theme", true, 8.0, 16.5},     {"wind", true, 4.0, 20.0},    {"click", false, 0.01, 0.3},
    {"pop", false, 0.05, 0.5},      {"levelup", false, 0.3, 1.5}, {"aircraft_click", false, 0.1, 1.0},
    {"car_click", false, 0.1, 1.0},
};

TEST(SoundRecipe, ContentHoldsExactlyTheGamesSounds) {
    std::set<std::string> names;
    // Takes any entry in the folder by its name without extension, so a stray file also makes the
    // comparison fail.
    for (const auto& entry : std::filesystem::directory_iterator(SoundsDir())) {
        names.insert(entry.path().stem().string());
    }
    std::set<std::string> expected;
    for (const ContentSound& sound : kContentSounds) {
        expected.insert(sound.name);
    }
    EXPECT_EQ(names, expected);
}

TEST(SoundRecipe, EveryContentRecipeRendersAudibleSoundOfPlausibleLength) {
    for (const ContentSound& sound : kContentSounds) {
        LogCapture log;
        const auto clip = engine::SoundLibrary::LoadRecipe(SoundsDir() / (std::string(sound.name) + ".json"));
        ASSERT_NE(clip, nullptr) << sound.name;
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0U) << sound.name;
        // The clip is named after its file, which is how the game finds it later.
        EXPECT_EQ(clip->name(), sound.name);
        EXPECT_GE(clip->length(), sound.minSeconds) << sound.name;
        EXPECT_LE(clip->length(), sound.maxSeconds) << sound.name;
        EXPECT_GT(Rms(clip->samples()), 0.02) << sound.name << " is (nearly) silent";
        EXPECT_LE(Peak(clip->samples()), 1.0F) << sound.name;
        if (!sound.loop) {
            // Feedback for a tap has to start at once and must not end in a click.
            EXPECT_GT(Peak(Window(*clip, 0.0, 0.02)), 0.05F) << sound.name << " starts late";
            EXPECT_LT(std::abs(clip->samples().back()), 1e-3F) << sound.name << " ends abruptly";
        }
    }
}

TEST(SoundRecipe, LoopsJoinEndToStartWithoutAJump) {
    for (const ContentSound& sound : kContentSounds) {
        if (!sound.loop) {
            continue;
        }
        const auto clip = engine::SoundLibrary::LoadRecipe(SoundsDir() / (std::string(sound.name) + ".json"));
        ASSERT_NE(clip, nullptr) << sound.name;
        const std::span<const float> samples = clip->samples();
        std::vector<float> steps;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            steps.push_back(std::abs(samples[i] - samples[i - 1]));
        }
        // Picks the step that 99.9 percent of the steps do not exceed: of 100000 steps it is the
        // one at index 99900 in sorted order. Using this instead of the maximum keeps a few sharp
        // jumps inside the sound from excusing a jump at the seam.
        const auto usual = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
        // Puts the chosen value in place without a full sort. It reorders the steps, so they no
        // longer follow the sound's timeline.
        std::nth_element(steps.begin(), usual, steps.end());
        const float usualLargestStep = *usual;
        const float seamStep = std::abs(samples.front() - samples.back());
        EXPECT_LE(seamStep, usualLargestStep) << sound.name << ": the loop jumps where it starts over";
        // The seam must not be a gap either: the sound carries on across it.
        EXPECT_GT(Rms(Window(*clip, 0.0, 0.05)), 0.2 * Rms(samples)) << sound.name;
        EXPECT_GT(Rms(Window(*clip, clip->length() - 0.05, clip->length())), 0.2 * Rms(samples))
            << sound.name;
    }
}

TEST(SoundRecipe, SequencesFollowTheTempo) {
    // 120 beats per minute: a beat is half a second.
    const auto clip = Render(R"({ "tempo": 120, "duration": 3, "layers": [ {
        "wave": "square", "envelope": { "attack": 0, "release": 0 },
        "notes": [["A4", 1], ["-", 1], ["A4", 1]] } ] })");
    ASSERT_NE(clip, nullptr);
    // The duration is counted in beats like the notes, so 3 beats at half a second each make 1.5
    // s.
    EXPECT_DOUBLE_EQ(clip->length(), 1.5);
    // The windows stay 10 ms away from the note boundaries, so the exact sample where a note
    // changes does not matter. The rest in the middle must be exactly silent.
    EXPECT_GT(Rms(Window(*clip, 0.01, 0.49)), 0.9);
    EXPECT_EQ(Peak(Window(*clip, 0.51, 0.99)), 0.0F);
    EXPECT_GT(Rms(Window(*clip, 1.01, 1.49)), 0.9);
    // 440 Hz: two zero crossings a period.
    EXPECT_NEAR(ZeroCrossings(Window(*clip, 0.0, 0.5)), 440, 2);
}

TEST(SoundRecipe, PitchSweepsFromTheStartToTheEndFrequency) {
    const auto clip = Render(R"({ "duration": 1, "layers": [ {
        "wave": "sine", "frequency": 200, "frequencyEnd": 800, "length": 1, "envelope": { "release": 0 } } ] })");
    ASSERT_NE(clip, nullptr);
    // The factors fit a sweep that rises by a constant ratio. From 200 to 800 Hz in one second,
    // the first tenth averages about 1.07 times 200 Hz, or 42.8 crossings; the last tenth averages
    // about 0.93 times 800 Hz, or 148.8.
    EXPECT_NEAR(ZeroCrossings(Window(*clip, 0.0, 0.1)), 2 * 200 * 0.1 * 1.07, 3);
    EXPECT_NEAR(ZeroCrossings(Window(*clip, 0.9, 1.0)), 2 * 800 * 0.1 * 0.93, 6);
}

TEST(SoundRecipe, LowPassTakesTheEdgeOffASquareWave) {
    // Used as a printf format: %s takes an optional extra field, so the text must not contain
    // another percent sign.
    const char* recipe =
        R"({ "duration": 0.5, "gain": 0.5, "layers": [ { "wave": "square", "frequency": 220 %s } ] })";
    // The filled-in recipe has to fit in 256 bytes, as snprintf would cut it short and leave
    // invalid JSON.
    char open[256];
    char filtered[256];
    std::snprintf(open, sizeof open, recipe, "");
    std::snprintf(filtered, sizeof filtered, recipe, R"(, "lowpass": 300)");
    const auto bright = Render(open);
    const auto dull = Render(filtered);
    ASSERT_NE(bright, nullptr);
    ASSERT_NE(dull, nullptr);
    const auto largestStep = [](const AudioClip& clip) {
        float largest = 0.0F;
        for (std::size_t i = 1; i < clip.frames(); ++i) {
            largest = std::max(largest, std::abs(clip.samples()[i] - clip.samples()[i - 1]));
        }
        return largest;
    };
    // A square wave jumps between its two levels in one step, and the filter must spread that jump
    // out to less than a fifth of its size.
    EXPECT_LT(largestStep(*dull), 0.2F * largestStep(*bright));
    // Silence would also pass the step check, so the filtered sound must still be clearly audible.
    EXPECT_GT(Rms(dull->samples()), 0.1);
}

TEST(SoundRecipe, RecipesRenderTheSameEveryTime) {
    const auto first = engine::SoundLibrary::LoadRecipe(SoundsDir() / "wind.json");
    const auto second = engine::SoundLibrary::LoadRecipe(SoundsDir() / "wind.json");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Compares sample by sample with no tolerance; this form of equal also fails if the lengths
    // differ.
    EXPECT_TRUE(std::equal(first->samples().begin(), first->samples().end(), second->samples().begin(),
                           second->samples().end()));
}

TEST(SoundRecipe, NoteNamesGiveEqualTemperedFrequencies) {
    // Frequencies are 440 * 2^(n / 12), with n the semitones from A4. C4 lies nine below, which
    // gives 261.63 Hz. Octave numbers change at C, so Bb3 is eleven below A4 and not one.
    const std::pair<const char*, float> cases[] = {{"A4", 440.0F},  {"A5", 880.0F},   {"A3", 220.0F},
                                                   {"C4", 261.63F}, {"C#4", 277.18F}, {"Bb3", 233.08F},
                                                   {"E0", 20.60F},  {"G9", 12543.85F}};
    for (const auto& [name, hz] : cases) {
        ASSERT_TRUE(engine::NoteFrequency(name).has_value()) << name;
        EXPECT_NEAR(*engine::NoteFrequency(name), hz, 0.01F) << name;
    }
    // Names are strict: an upper-case letter from A to G, an optional accidental and a one-digit
    // octave, with nothing after it, not even a space.
    for (const char* invalid : {"H4", "C", "c4", "C10", "C#", "A4 ", ""}) {
        EXPECT_FALSE(engine::NoteFrequency(invalid).has_value()) << invalid;
    }
}

// The temporary stream closes at the end of the statement, so the file is complete before it is
// loaded. The folder must already exist.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(SoundRecipe, BrokenRecipeIsReportedWithFileAndFieldAndTheOthersStillLoad) {
    struct Case {
        const char* recipe;
        const char* field;
    };
    // Each row pairs a faulty recipe with the path expected in the message. Paths reach into
    // nested objects and count from zero: in the row with C4 and D4, the first note already fills
    // the duration of 1, so the second, notes[1], is blamed.
    const Case cases[] = {
        {R"({ "layers": [ { "frequency": 440 } ] })", "duration"},
        {R"({ "duration": 0.1, "layers": [] })", "layers"},
        {R"({ "duration": 0.1, "layers": [ { "wave": "sqare", "frequency": 440 } ] })", "layers[0].wave"},
        {R"({ "duration": 0.1, "layers": [ { "frequency": 440, "envelope": { "attack": -1 } } ] })",
         "layers[0].envelope.attack"},
        {R"({ "duration": 0.1, "layers": [ { "frequency": 440, "atack": 0.1 } ] })", "layers[0].atack"},
        {R"({ "duration": 0.1, "layers": [ { "frequency": 30000 } ] })", "layers[0].frequency"},
        {R"({ "duration": 0.1, "layers": [ { "wave": "saw" } ] })", "layers[0].frequency"},
        {R"({ "duration": 0.1, "layers": [ { "notes": [["H4", 1]] } ] })", "layers[0].notes[0]"},
        {R"({ "duration": 1, "layers": [ { "notes": [["C4", 1], ["D4", 1]] } ] })", "layers[0].notes[1]"},
        {R"({ "duration": 1, "layers": [ { "frequency": 440, "notes": [["C4", 1]] } ] })", "layers[0].notes"},
        {R"({ "duration": 1, "layers": [ { "notes": [["x", 0.5]] } ] })", "layers[0].notes[0]"},
        {R"({ "duration": 1, "layers": [ { "wave": "noise", "filterLfo": { "rate": 1, "depth": 1 } } ] })",
         "layers[0].filterLfo"},
        {R"({ "duration": 1, "loop": "yes", "layers": [ { "frequency": 440 } ] })", "loop"},
        {R"({ "duration": 1, "layers": [ { "frequency": 440, "tremolo": { "rate": 2 } } ] })",
         "layers[0].tremolo.depth"},
    };
    for (const Case& c : cases) {
        // A new folder and database for each case, so files and assets of an earlier case cannot
        // affect the counts.
        testsupport::TempDir folder;
        WriteFile(folder.path() / "bad.json", c.recipe);
        WriteFile(folder.path() / "good.json", R"({ "duration": 0.1, "layers": [ { "frequency": 440 } ] })");
        engine::TypeRegistry types;
        engine::AssetDatabase assets(types);
        LogCapture log;
        // LoadFolder returns the number of files that failed, here bad.json alone.
        EXPECT_EQ(engine::SoundLibrary::LoadFolder(folder.path(), assets), 1) << c.recipe;
        // Built with forward slashes, the form in which the log gives the path on any platform.
        const std::string expected =
            (folder.path() / "bad.json").generic_string() + ": field '" + c.field + "'";
        EXPECT_TRUE(log.Contains(expected))
            << c.recipe << "\nexpected: " << expected
            << "\ngot: " << (log.Entries().empty() ? "" : log.Entries().front().message);
        // One mistake must give one error, without follow-up messages for the same file.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1U);
        EXPECT_EQ(assets.Find("bad"), nullptr);
        EXPECT_NE(assets.Find<AudioClip>("good"), nullptr);
    }
}

TEST(SoundRecipe, UnreadableFileAndTakenNameAreReportedWithTheFile) {
    testsupport::TempDir folder;
    WriteFile(folder.path() / "broken.json", R"({ "duration": 0.1, "layers": [ )");
    WriteFile(folder.path() / "taken.json", R"({ "duration": 0.1, "layers": [ { "frequency": 440 } ] })");
    engine::TypeRegistry types;
    engine::AssetDatabase assets(types);
    // Occupies the id before loading, so taken.json, a valid recipe, fails only because its name
    // is in use.
    assets.Add(std::make_unique<AudioClip>("taken", 8000, 1, std::vector<float>(8, 0.0F)), "taken");
    LogCapture log;
    EXPECT_EQ(engine::SoundLibrary::LoadFolder(folder.path(), assets), 2);
    // Checks just the path and the colon, so the wording of the JSON parser's own message can
    // differ.
    EXPECT_TRUE(log.Contains((folder.path() / "broken.json").generic_string() + ": "));
    EXPECT_TRUE(log.Contains((folder.path() / "taken.json").generic_string() +
                             ": the asset id 'taken' is already taken"));
}

TEST(SoundRecipe, WorldWithContentHasEveryGameSoundByName) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    // Created before the world, because the content is loaded while the world is being built and
    // errors from that must be counted.
    LogCapture log;
    testsupport::TestWorld tw(options);
    for (const ContentSound& sound : kContentSounds) {
        const auto* clip = tw->assets().Find<AudioClip>(sound.name);
        ASSERT_NE(clip, nullptr) << sound.name;
        EXPECT_GT(clip->frames(), 0U);
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0U);
}

} // namespace
