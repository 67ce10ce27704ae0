#pragma once

#include <filesystem>
#include <string>

// Plays the playground for 240 frames as the desktop shell's keyboard would drive it (walk forward, turn, jump)
// and records it with --record's recorder into file, on a fresh settings file. Empty, or what went wrong.
std::string recordKeyboardRun(const std::filesystem::path& file, const std::filesystem::path& settings);
