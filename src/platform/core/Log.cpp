/*
 * Routes log lines through one process-wide sink, with a single mutex held during each write and
 * each swap. LogCapture installs a sink that records lines and puts the earlier one back when it
 * is destroyed, so nested captures must end in reverse order of their start. LogOnce sits in front
 * and passes a line on the first time it sees it.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace mallard {
namespace {

void writeToStderr(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null character, so the precision argument tells fprintf
    // where to stop.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink& currentSink() {
    static Log::Sink sink = writeToStderr;
    return sink;
}

// Lines may come from SDK threads as well as the main thread; one line at a time reaches the sink.
std::recursive_mutex& sinkMutex() {
    // Recursive, so that a sink which itself logs can re-enter on the same thread without
    // deadlock.
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace

void Log::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(sinkMutex());
    currentSink()(level, line);
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    // Calling an empty std::function throws, so an empty sink is replaced by the stderr writer.
    currentSink() = sink ? std::move(sink) : Sink(writeToStderr);
    return previous;
}

LogCapture::LogCapture(bool echo) {
    previous_ = Log::setSink([this, echo](LogLevel level, std::string_view line) {
        lines_.push_back({level, std::string(line)});
        if (echo && previous_) previous_(level, line);
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (const Line& line : lines_)
        out.push_back(line.text);
    return out;
}

std::vector<std::string> LogCapture::errors() const {
    std::vector<std::string> out;
    for (const Line& line : lines_)
        if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const Line& line : lines_)
        n += line.text == text ? 1 : 0;
    return n;
}

void LogOnce::write(LogLevel level, const std::string& line) {
    // The text alone is the key: the same line at another level is dropped too.
    if (written_.insert(line).second) Log::write(level, line);
}

} // namespace mallard
