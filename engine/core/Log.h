#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's debug log: three levels, plain texts. spdlog stays behind this interface so that
// widely included headers do not pay for it.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Counts since start (or since ResetCounts) for run reports.
    static std::size_t WarningCount();
    static std::size_t ErrorCount();
    static void ResetCounts();

    // Headless runs and tests turn console output down to errors only.
    static void SetConsoleLevel(LogLevel minimum);
    // No console output at all (counts and captures go on); fuzzing would spend its time printing.
    static void MuteConsole();
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Records every log line while alive; tests assert exact texts with it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::size_t Count(std::string_view message) const;
    std::size_t CountLevel(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

} // namespace engine
