#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace mallard {
class Engine;
}

// Plays the playground for 240 frames as the desktop shell's keyboard would drive it (walk forward, turn, jump)
// and records it with --record's recorder into file, on a fresh settings file. Empty, or what went wrong.
std::string recordKeyboardRun(const std::filesystem::path& file, const std::filesystem::path& settings);

// Wins the level scene's first fight (level 2, started from a store that holds it) with the keyboard: steering at
// each enemy, pecking when close, confirming the objective panel with a click. Records it as recordKeyboardRun does.
std::string recordLevelWin(const std::filesystem::path& file, const std::filesystem::path& settings);

// Records `frames` frames of the scene with no input (the tutorial seen), in which alter changes the world once
// frame `at` (1-based) has been ticked, as a run that went otherwise there would have.
std::string recordAlteredRun(const std::filesystem::path& file, const std::filesystem::path& settings,
                             const char* scene, int frames, int at, const std::function<void(mallard::Engine&)>& alter);
