/*
 * Sends each log line three ways: to a tally, to the console and to the live captures. The level
 * shortcuts all end in Log::Write, which counts warnings and errors, hands the text to spdlog and
 * then appends a copy to every registered LogCapture. One process-wide LogState holds the logger,
 * the tallies and the capture list. A capture enters that list when constructed and leaves it when
 * destroyed, so it sees only lines written in between.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;
    std::atomic<std::size_t> warnings{0};
    std::atomic<std::size_t> errors{0};

    LogState() {
        logger = std::make_shared<spdlog::logger>("velmora",
                                                  std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger->set_pattern("[%l] %v");
        logger->set_level(spdlog::level::info);
    }
};

// Built on the first call, so logging also works from static initializers of other files.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (level == LogLevel::Warning) {
        ++state.warnings;
    } else if (level == LogLevel::Error) {
        ++state.errors;
    }
    // The console level is applied inside spdlog, so a line it drops has still been counted and
    // still reaches the captures below. The text goes in as a plain message, not a format string,
    // so braces print unchanged.
    state.logger->log(ToSpdlog(level), message);
    for (LogCapture* capture : state.captures) {
        capture->entries_.push_back({level, std::string(message)});
    }
}

std::size_t Log::WarningCount() {
    return State().warnings;
}
std::size_t Log::ErrorCount() {
    return State().errors;
}

void Log::ResetCounts() {
    State().warnings = 0;
    State().errors = 0;
}

void Log::SetConsoleLevel(LogLevel minimum) {
    State().logger->set_level(ToSpdlog(minimum));
}

void Log::MuteConsole() {
    State().logger->set_level(spdlog::level::off);
}

LogCapture::LogCapture() {
    // Registers the object's own address, which stays right because captures cannot be copied.
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Matches whole texts: "a" does not count an entry "ab", though Contains would find it.
std::size_t LogCapture::Count(std::string_view message) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [&](const LogEntry& e) { return e.message == message; }));
}

std::size_t LogCapture::CountLevel(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

} // namespace engine
