/*
 * Turns the program's arguments into a CommandLine, or into an error text and no result. Parse
 * walks the list once, starting from the struct's defaults; options that take a value fetch the
 * next argument through small lambdas that also word the error. The first bad option ends the
 * walk, so a partly filled line never reaches the caller. Options that exclude each other are
 * compared after the walk, when their order no longer matters. The help text in Usage is separate
 * from the branches of Parse, so a new option has to be added to both.
 */
#include "engine/app/CommandLine.h"

#include <charconv>

namespace engine {
namespace {

// Succeeds only when the whole text is one number that fits T: from_chars must report no error and
// stop exactly at the end. So "12" passes, while "12s", " 12", "+12" and an empty text fail, as
// does a negative number for an unsigned T. The locale plays no part.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc{} && result.ptr == end;
}

// "WxH", both positive.
bool ParseSize(const std::string& text, int& width, int& height) {
    // For "600x1300" the separator is at 3, which gives 600 and 1300. A second x, as in "6x7x8",
    // leaves "7x8" for the height, which fails as a number. The width may already be written when
    // the height fails, so a caller must drop both on false.
    const std::size_t separator = text.find_first_of("xX");
    return separator != std::string::npos && ParseNumber(text.substr(0, separator), width) &&
           ParseNumber(text.substr(separator + 1), height) && width > 0 && height > 0;
}

} // namespace

std::string CommandLine::Usage() {
    return "usage: airport [options]\n"
           "  --headless          run without window, GPU or sound device\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --autoplay          let the game play itself (taps and keys through the input)\n"
           "  --seed N            seed of the game's random numbers (default 1)\n"
           "  --frame-step S      seconds per frame (default 1/60, in a window the frame-rate target)\n"
           "  --save-dir DIR      folder of the save database\n"
           "                      (default $XDG_DATA_HOME/velmora-airport)\n"
           "  --content DIR       folder of the game's content\n"
           "  --scene NAME        open this scene of the build list directly\n"
           "  --report FILE       write a JSON report of the run at the end\n"
           "  --timeline FILE     write a CSV row of the player's progress every game minute\n"
           "  --publisher-delay S seconds until the publisher service reports ready\n"
           "  --window WxH        open the window at this size (default: fits the desktop)\n"
           "  --fullscreen        fill the desktop\n"
           "  --screenshot FILE   save the window's last frame as a PNG file at the end; the run\n"
           "                      draws every frame without waiting for real time\n"
           "  --types             print every registered type and exit\n"
           "  --help              print this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the next argument whatever it looks like, even one with leading dashes, and moves
        // i on so that the loop does not read it again as an option. The reference flag is bound
        // to the earlier element and still names the option afterwards.
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        const auto number = [&](auto& out) {
            const std::string* text = value();
            if (!text) {
                return false;
            }
            if (!ParseNumber(*text, out)) {
                error = flag + ": '" + *text + "' is not a valid number";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--autoplay") {
            line.autoplay = true;
        } else if (flag == "--types") {
            line.listTypes = true;
        } else if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--frames") {
            int frames = 0;
            // The comma expression stores the message and yields false, and the && before it keeps
            // it from replacing the message of a failed number. Zero is accepted.
            ok = number(frames) && (frames >= 0 || (error = "--frames must not be negative", false));
            line.frames = frames;
        } else if (flag == "--seconds") {
            double seconds = 0.0;
            ok = number(seconds) && (seconds >= 0.0 || (error = "--seconds must not be negative", false));
            line.seconds = seconds;
        } else if (flag == "--seed") {
            ok = number(line.seed);
        } else if (flag == "--frame-step") {
            float frameStep = 0.0F;
            ok = number(frameStep) && (frameStep > 0.0F || (error = "--frame-step must be positive", false));
            line.frameStep = frameStep;
        } else if (flag == "--publisher-delay") {
            ok = number(line.publisherDelay) &&
                 (line.publisherDelay >= 0.0F || (error = "--publisher-delay must not be negative", false));
        } else if (flag == "--fullscreen") {
            line.fullscreen = true;
        } else if (flag == "--window") {
            const std::string* text = value();
            ok = text && (ParseSize(*text, line.windowWidth, line.windowHeight) ||
                          (error = "--window: '" + *text + "' is not a size like 600x1300", false));
        } else if (flag == "--screenshot") {
            const std::string* text = value();
            ok = text != nullptr;
            if (ok) {
                line.screenshotFile = *text;
            }
        } else if (flag == "--save-dir" || flag == "--content" || flag == "--report" || flag == "--scene" ||
                   flag == "--timeline") {
            const std::string* text = value();
            ok = text != nullptr;
            if (ok && flag == "--save-dir") {
                line.saveDir = *text;
            } else if (ok && flag == "--content") {
                line.contentDir = *text;
            } else if (ok && flag == "--report") {
                line.reportFile = *text;
            } else if (ok && flag == "--timeline") {
                line.timelineFile = *text;
            } else if (ok) {
                // Of the five options the outer condition lets in, only --scene is left here; one
                // added to that condition needs its own test above.
                line.scene = *text;
            }
        } else {
            error = "unknown option " + flag;
            ok = false;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    if (line.headless && !line.screenshotFile.empty()) {
        error = "--screenshot needs the window: it cannot be combined with --headless";
        return std::nullopt;
    }
    return line;
}

} // namespace engine
