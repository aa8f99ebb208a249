/*
 * Measures two costs of the sound code: loading the whole folder of sound recipes, and mixing one
 * output buffer from many voices. The first starts from an empty asset database in each iteration,
 * the second keeps one mixer running throughout.
 */
#include "engine/app/Application.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/reflect/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Start-up cost of the game's sounds: every recipe of content/sounds parsed and synthesized.
void BM_SynthesizeContentSounds(benchmark::State& state) {
    const engine::TypeRegistry types;
    const std::filesystem::path folder = engine::Application::DefaultContentDir() / "sounds";
    for (auto _ : state) {
        // A new database for each pass, so that no pass finds the clips of the one before.
        engine::AssetDatabase assets(types);
        const int errors = engine::SoundLibrary::LoadFolder(folder, assets);
        benchmark::DoNotOptimize(errors);
    }
}
BENCHMARK(BM_SynthesizeContentSounds)->Unit(benchmark::kMillisecond);

// One device buffer (1024 stereo frames) with 16 voices playing.
void BM_MixSixteenVoices(benchmark::State& state) {
    const engine::AudioClip clip("noise", 44100, 1, std::vector<float>(44100, 0.1F));
    engine::AudioMixer mixer(48000, 2);
    engine::VoiceSettings settings;
    // The clip lasts one second (44100 samples at 44100 Hz); looping keeps all 16 voices sounding
    // however long the benchmark runs.
    settings.loop = true;
    for (std::uint32_t i = 1; i <= 16; ++i) {
        mixer.Start(clip, engine::ObjectId{i, i}, engine::VoiceKind::Main, 1.0F, settings);
    }
    // 1024 frames of 2 channels make 2048 interleaved samples.
    std::vector<float> out(2048);
    for (auto _ : state) {
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixSixteenVoices);

} // namespace
