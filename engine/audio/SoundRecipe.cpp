/*
 * Turns a JSON sound description into a SoundRecipe of layers and timed notes, or logs why it
 * cannot. Parse calls ParseRecipe, which settles sample rate, tempo and duration before ParseLayer
 * fills each layer through ParseSequence or ParseTone. Objects are read through an ObjectReader,
 * whose check for unknown names has to follow the last read. A bad value throws a RecipeError and
 * abandons the whole recipe. Starts, lengths and the duration are written in beats and become
 * seconds here; envelope times and the crossfade are not converted.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/core/Log.h"
#include "engine/reflect/ReadContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr double kMaxDurationSeconds = 60.0;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 96000;
constexpr double kMaxEnvelopeSeconds = 30.0;
constexpr double kMaxLfoRate = 100.0;
constexpr int kMaxRepeat = 1024;

// Keeps the field's path apart from the reason, so that Parse can log both, as in
// 'layers[0].envelope.attack'.
class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string field, const std::string& reason)
        : std::runtime_error(reason), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

// Trims the six decimals of to_string for error messages: 0.050000 becomes 0.05. The decimal point
// stops the trimming, so 60.000000 ends as 60 and not as 6.
std::string FormatNumber(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

// Reads the fields of one JSON object by name, and rejects the names it was never asked for, so that a
// misspelt field is an error instead of a silently ignored setting.
class ObjectReader {
public:
    ObjectReader(const Json& value, std::string path) : value_(value), path_(std::move(path)) {
        if (!value_.is_object()) {
            throw RecipeError(path_.empty() ? "(document)" : path_,
                              "expected an object, got " + DescribeJson(value_));
        }
    }

    std::string FieldPath(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    // Records the name as known even when the field is absent and the result is null. Asking twice
    // is harmless, so callers may test for a field before calling Number.
    const Json* Find(std::string_view key) {
        known_.emplace_back(key);
        const auto it = value_.find(key);
        return it == value_.end() ? nullptr : &*it;
    }

    // The fallback is not range-checked, so it can mark absence: lowpass falls back to 0, while a
    // written value is at least 10.
    double Number(std::string_view key, double fallback, double min, double max) {
        const Json* value = Find(key);
        return value ? CheckedNumber(*value, FieldPath(key), min, max) : fallback;
    }

    double RequiredNumber(std::string_view key, double min, double max) {
        const Json* value = Find(key);
        if (!value) {
            throw RecipeError(FieldPath(key), "is missing");
        }
        return CheckedNumber(*value, FieldPath(key), min, max);
    }

    bool Bool(std::string_view key, bool fallback) {
        const Json* value = Find(key);
        if (!value) {
            return fallback;
        }
        if (!value->is_boolean()) {
            throw RecipeError(FieldPath(key), "expected true or false, got " + DescribeJson(*value));
        }
        return value->get<bool>();
    }

    void RejectUnknownFields() const {
        for (const auto& [key, value] : value_.items()) {
            if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
                throw RecipeError(FieldPath(key), "is not a field of a sound recipe here");
            }
        }
    }

    static double CheckedNumber(const Json& value, const std::string& field, double min, double max) {
        if (!value.is_number()) {
            throw RecipeError(field, "expected a number, got " + DescribeJson(value));
        }
        const double number = value.get<double>();
        // The negated form also rejects NaN, which fails both comparisons.
        if (!(number >= min && number <= max)) {
            throw RecipeError(field, "expected a number from " + FormatNumber(min) + " to " +
                                         FormatNumber(max) + ", got " + DescribeJson(value));
        }
        return number;
    }

private:
    // Held by reference, so the JSON value must outlive the reader.
    const Json& value_;
    std::string path_;
    std::vector<std::string> known_;
};

// A missing wave means sine. Names must match exactly, so "Sine" is refused.
Waveform ParseWave(const Json* value, const std::string& field) {
    if (!value) {
        return Waveform::Sine;
    }
    static constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaves{
        {{"sine", Waveform::Sine},
         {"square", Waveform::Square},
         {"triangle", Waveform::Triangle},
         {"saw", Waveform::Saw},
         {"noise", Waveform::Noise}}};
    if (value->is_string()) {
        for (const auto& [name, wave] : kWaves) {
            if (value->get<std::string>() == name) {
                return wave;
            }
        }
    }
    throw RecipeError(field,
                      "expected one of sine, square, triangle, saw, noise, got " + DescribeJson(*value));
}

// Takes a number in Hz or a note name, limited by half the sample rate: at 8000 Hz the note C8,
// about 4186 Hz, is refused. Digits in a string, such as "440", are not a note and fail.
float ParseFrequency(const Json& value, const std::string& field, int sampleRate) {
    const double nyquist = sampleRate / 2.0;
    if (value.is_number()) {
        return static_cast<float>(ObjectReader::CheckedNumber(value, field, 1.0, nyquist));
    }
    if (value.is_string()) {
        if (const auto frequency = NoteFrequency(value.get<std::string>());
            frequency && *frequency < nyquist) {
            return *frequency;
        }
    }
    throw RecipeError(field,
                      "expected a frequency in Hz or a note name such as \"A4\", got " + DescribeJson(value));
}

Envelope ParseEnvelope(const Json* value, const std::string& field) {
    Envelope envelope;
    if (!value) {
        return envelope;
    }
    ObjectReader reader(*value, field);
    envelope.attack = static_cast<float>(reader.Number("attack", envelope.attack, 0.0, kMaxEnvelopeSeconds));
    envelope.decay = static_cast<float>(reader.Number("decay", envelope.decay, 0.0, kMaxEnvelopeSeconds));
    envelope.sustain = static_cast<float>(reader.Number("sustain", envelope.sustain, 0.0, 1.0));
    envelope.release =
        static_cast<float>(reader.Number("release", envelope.release, 0.0, kMaxEnvelopeSeconds));
    reader.RejectUnknownFields();
    return envelope;
}

// An absent object gives the default Lfo, but one that is present must hold both rate and depth.
Lfo ParseLfo(const Json* value, const std::string& field, double maxDepth) {
    Lfo lfo;
    if (!value) {
        return lfo;
    }
    ObjectReader reader(*value, field);
    lfo.rate = static_cast<float>(reader.RequiredNumber("rate", 0.0, kMaxLfoRate));
    lfo.depth = static_cast<float>(reader.RequiredNumber("depth", 0.0, maxDepth));
    reader.RejectUnknownFields();
    return lfo;
}

// Splits "C4+E4+G4" into its pitches; "-" is a rest (no pitches), "x" an unpitched hit.
std::vector<float> ParseChord(const Json& value, const std::string& field, Waveform wave, int sampleRate) {
    if (value.is_number()) {
        return {ParseFrequency(value, field, sampleRate)};
    }
    if (!value.is_string()) {
        throw RecipeError(field, "expected a note name, a chord such as \"C4+E4\", \"-\" or \"x\", got " +
                                     DescribeJson(value));
    }
    const std::string text = value.get<std::string>();
    if (text == "-") {
        return {};
    }
    if (text == "x") {
        if (wave != Waveform::Noise) {
            throw RecipeError(field, "\"x\" (an unpitched hit) needs a noise layer");
        }
        // One pitch of 0 rather than an empty list, so that ParseSequence adds a note and does not
        // take the hit for a rest.
        return {0.0F};
    }
    std::vector<float> pitches;
    std::size_t begin = 0;
    // Running up to and including the size makes a trailing plus an error, as the extra pass hands
    // ParseFrequency an empty name. For "C4+E4" begin goes 0, 3, 6 and the loop ends.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('+', begin), text.size());
        pitches.push_back(ParseFrequency(Json(text.substr(begin, end - begin)), field, sampleRate));
        begin = end + 1;
    }
    return pitches;
}

// Without a tempo a beat is one second. soundSeconds must be set before layers are parsed, because
// note starts are checked against it.
struct Timing {
    double secondsPerBeat = 1.0;
    double soundSeconds = 0.0;
};

// Lays the notes end to end from startBeats, going through the whole list repeat times. Each pitch
// of a chord becomes its own note with the same start, length and velocity.
void ParseSequence(const Json& notes, ObjectReader& layerReader, SynthLayer& layer, double startBeats,
                   const Timing& timing, int sampleRate) {
    const std::string field = layerReader.FieldPath("notes");
    if (!notes.is_array() || notes.empty()) {
        throw RecipeError(field, "expected a list of [pitch, beats] pairs, got " + DescribeJson(notes));
    }
    const int repeat = static_cast<int>(layerReader.Number("repeat", 1, 1, kMaxRepeat));
    const double gate = layerReader.Number("gate", 1.0, 0.01, 1.0);
    double cursor = startBeats;
    for (int pass = 0; pass < repeat; ++pass) {
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::string noteField = field + "[" + std::to_string(i) + "]";
            const Json& note = notes[i];
            if (!note.is_array() || note.size() < 2 || note.size() > 3) {
                throw RecipeError(noteField, "expected [pitch, beats] or [pitch, beats, velocity], got " +
                                                 DescribeJson(note));
            }
            const std::vector<float> pitches = ParseChord(note[0], noteField, layer.wave, sampleRate);
            const double beats =
                ObjectReader::CheckedNumber(note[1], noteField, 1e-3, kMaxDurationSeconds * 8);
            const double velocity =
                note.size() == 3 ? ObjectReader::CheckedNumber(note[2], noteField, 0.0, 1.0) : 1.0;
            const double startSeconds = cursor * timing.secondsPerBeat;
            // Rests may begin past the end, sounding notes may not. In a 2 s sound at 0.5 s per
            // beat, a single one-beat note repeated 5 times fails on the fifth pass, which would
            // start at 2 s.
            if (!pitches.empty() && startSeconds >= timing.soundSeconds) {
                throw RecipeError(noteField, "starts after the end of the sound");
            }
            for (const float pitch : pitches) {
                layer.notes.push_back({startSeconds, beats * gate * timing.secondsPerBeat, pitch, 0.0F,
                                       static_cast<float>(velocity)});
            }
            // The cursor moves by the full beats, whatever the gate. At 0.5 s per beat, 2 beats
            // with a gate of 0.5 sound for 0.5 s, and the next note starts 1 s after this one.
            cursor += beats;
        }
    }
}

// Gives the layer a single note, whose pitch may be missing only for noise. A written length wins,
// then a loop fills the whole sound, else the rest of the sound less the release is used: 1 s with
// start 0.25 and release 0.25 gives 0.5 s, and never less than 0.
void ParseTone(ObjectReader& reader, const Json* frequency, SynthLayer& layer, double startBeats, bool loop,
               const Timing& timing, int sampleRate) {
    SynthNote note;
    note.start = startBeats * timing.secondsPerBeat;
    if (note.start >= timing.soundSeconds) {
        throw RecipeError(reader.FieldPath("start"), "starts after the end of the sound");
    }
    if (frequency) {
        note.frequency = ParseFrequency(*frequency, reader.FieldPath("frequency"), sampleRate);
    } else if (layer.wave != Waveform::Noise) {
        throw RecipeError(reader.FieldPath("frequency"), "a tone layer needs \"frequency\" or \"notes\"");
    }
    if (const Json* end = reader.Find("frequencyEnd")) {
        if (!frequency) {
            throw RecipeError(reader.FieldPath("frequencyEnd"), "goes with \"frequency\"");
        }
        note.frequencyEnd = ParseFrequency(*end, reader.FieldPath("frequencyEnd"), sampleRate);
    }
    if (const Json* length = reader.Find("length")) {
        note.length =
            ObjectReader::CheckedNumber(*length, reader.FieldPath("length"), 0.0, kMaxDurationSeconds * 8) *
            timing.secondsPerBeat;
    } else if (loop) {
        layer.continuous = true;
        note.start = 0.0;
        note.length = timing.soundSeconds;
    } else {
        // Without a length the tone releases so that it has died away when the sound ends.
        note.length = std::max(0.0, timing.soundSeconds - note.start - layer.envelope.release);
    }
    layer.notes.push_back(note);
}

// Wave and envelope are read before the notes, because ParseChord needs the wave to judge "x" and
// ParseTone needs the release to work out a length.
SynthLayer ParseLayer(const Json& value, const std::string& path, bool loop, const Timing& timing,
                      int sampleRate, std::size_t index) {
    ObjectReader reader(value, path);
    SynthLayer layer;
    layer.wave = ParseWave(reader.Find("wave"), reader.FieldPath("wave"));
    layer.gain = static_cast<float>(reader.Number("gain", 1.0, 0.0, 4.0));
    layer.duty = static_cast<float>(reader.Number("duty", 0.5, 0.05, 0.95));
    layer.envelope = ParseEnvelope(reader.Find("envelope"), reader.FieldPath("envelope"));
    const double nyquist = sampleRate / 2.0;
    layer.lowpass = static_cast<float>(reader.Number("lowpass", 0.0, 10.0, nyquist));
    layer.lowpassEnd = static_cast<float>(reader.Number("lowpassEnd", 0.0, 10.0, nyquist));
    if (layer.lowpassEnd > 0.0F && layer.lowpass == 0.0F) {
        throw RecipeError(reader.FieldPath("lowpassEnd"), "goes with \"lowpass\"");
    }
    layer.vibrato = ParseLfo(reader.Find("vibrato"), reader.FieldPath("vibrato"), 12.0);
    layer.tremolo = ParseLfo(reader.Find("tremolo"), reader.FieldPath("tremolo"), 1.0);
    layer.filterLfo = ParseLfo(reader.Find("filterLfo"), reader.FieldPath("filterLfo"), 4.0);
    if (layer.filterLfo.depth > 0.0F && layer.lowpass == 0.0F) {
        throw RecipeError(reader.FieldPath("filterLfo"), "goes with \"lowpass\"");
    }
    // The default is the index plus one, so layers that name no seed differ from each other. The
    // upper limit is the largest 32-bit value, which keeps the cast in range.
    layer.seed =
        static_cast<std::uint32_t>(reader.Number("seed", static_cast<double>(index + 1), 1.0, 4294967295.0));
    const double startBeats = reader.Number("start", 0.0, 0.0, kMaxDurationSeconds * 8);
    const Json* frequency = reader.Find("frequency");
    if (const Json* notes = reader.Find("notes")) {
        if (frequency) {
            throw RecipeError(reader.FieldPath("notes"),
                              "a layer has either \"frequency\" or \"notes\", not both");
        }
        ParseSequence(*notes, reader, layer, startBeats, timing, sampleRate);
    } else {
        ParseTone(reader, frequency, layer, startBeats, loop, timing, sampleRate);
    }
    // The names known by now depend on the branch taken: gate and repeat are rejected in a layer
    // without notes, length and frequencyEnd in a layer with them.
    reader.RejectUnknownFields();
    return layer;
}

SoundRecipe ParseRecipe(const Json& document, std::string name) {
    ObjectReader reader(document, "");
    SoundRecipe recipe;
    recipe.name = std::move(name);
    recipe.sampleRate =
        static_cast<int>(reader.Number("sampleRate", recipe.sampleRate, kMinSampleRate, kMaxSampleRate));
    recipe.loop = reader.Bool("loop", false);
    Timing timing;
    if (reader.Find("tempo")) {
        timing.secondsPerBeat = 60.0 / reader.Number("tempo", 60.0, 10.0, 400.0);
    }
    // The limit is converted to beats as well: at tempo 120 a beat lasts 0.5 s, so up to 120 beats
    // are allowed and a duration of 8 gives 4 s.
    recipe.duration = reader.RequiredNumber("duration", 1e-3, kMaxDurationSeconds / timing.secondsPerBeat) *
                      timing.secondsPerBeat;
    timing.soundSeconds = recipe.duration;
    recipe.crossfade = reader.Number("crossfade", recipe.crossfade, 0.0, recipe.duration);
    recipe.gain = static_cast<float>(reader.Number("gain", 1.0, 0.0, 16.0));
    if (reader.Find("peak")) {
        recipe.peak = static_cast<float>(reader.Number("peak", 1.0, 0.01, 1.0));
    }
    const Json* layers = reader.Find("layers");
    if (!layers || !layers->is_array() || layers->empty()) {
        throw RecipeError("layers", "expected a list of at least one layer");
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
        recipe.layers.push_back(ParseLayer((*layers)[i], "layers[" + std::to_string(i) + "]", recipe.loop,
                                           timing, recipe.sampleRate, i));
    }
    reader.RejectUnknownFields();
    return recipe;
}

} // namespace

// Accepts a capital A to G, an optional # or b and a single octave digit; anything else gives
// nullopt. A4 is semitone 9 of octave 4, so 12 * 5 + 9 = 69 and 440 Hz, while C4 gives 60 and
// about 261.6 Hz.
std::optional<float> NoteFrequency(std::string_view note) {
    static constexpr std::array<int, 7> kSemitoneOfLetter{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kSemitoneOfLetter[static_cast<std::size_t>(note[0] - 'A')];
    std::size_t next = 1;
    if (note[next] == '#' || note[next] == 'b') {
        // The result may leave the range 0 to 11, which the sum below absorbs: Cb4 has -1 and ends
        // at 59, the same pitch as B3.
        semitone += note[next] == '#' ? 1 : -1;
        ++next;
    }
    // The length test comes first, so "A#" is refused before a character past its end is read.
    if (next + 1 != note.size() || note[next] < '0' || note[next] > '9') {
        return std::nullopt;
    }
    const int octave = note[next] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    constexpr int kMidiA4 = 69;
    constexpr double kHzA4 = 440.0;
    return static_cast<float>(kHzA4 * std::exp2((midi - kMidiA4) / 12.0));
}

std::optional<SoundRecipe> SoundRecipe::Parse(const nlohmann::json& document, std::string name,
                                              const std::string& source) {
    // Handles errors in the document only: a RecipeError names its field, an exception of the JSON
    // library has just its message. Other exceptions pass on to the caller.
    try {
        return ParseRecipe(document, std::move(name));
    } catch (const RecipeError& error) {
        Log::Error(source + ": field '" + error.field() + "': " + error.what());
    } catch (const nlohmann::json::exception& error) {
        Log::Error(source + ": " + error.what());
    }
    return std::nullopt;
}

} // namespace engine
