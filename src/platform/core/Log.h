#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to the installed sink (stderr by default); the game's own lines are plain info.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);

    // Replaces the sink; returns the previous one so it can be restored.
    static Sink setSink(Sink sink);
};

// Logs each distinct line once: a gap in a scene's wiring that per-frame code meets is reported the first time,
// not on every frame.
class LogOnce {
public:
    void write(LogLevel level, const std::string& line);
    void error(const std::string& line) { write(LogLevel::Error, line); }

private:
    std::set<std::string, std::less<>> written_;
};

// Collects every line written while it lives (tests read exact lines); restores the previous sink after.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    std::vector<std::string> errors() const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

} // namespace mallard
