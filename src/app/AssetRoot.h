#pragma once

#include <filesystem>

namespace mallard {

// Where the game's assets are, found from where the program is rather than from where it was built: the nearest
// folder at or above the program's own that holds share/games/mallard with a scene list in it. An installed game
// (/usr/games/mallard beside /usr/share/games/mallard) and a build tree (whose share/games/mallard the build links
// to the source's assets) are found alike. Empty when no such folder exists.
std::filesystem::path findAssetRoot(const std::filesystem::path& program);

// The assets of the running program (looked up once): /assets in the browser build, whose assets are packed into
// its download; else findAssetRoot of this executable. Empty when none are found.
const std::filesystem::path& defaultAssetRoot();

} // namespace mallard
