#include "app/AssetRoot.h"

#include <system_error>

namespace mallard {

std::filesystem::path findAssetRoot(const std::filesystem::path& program) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(program, error);
    if (error) return {};
    for (std::filesystem::path folder = absolute.parent_path();; folder = folder.parent_path()) {
        const std::filesystem::path assets = folder / "share" / "games" / "mallard";
        if (std::filesystem::is_regular_file(assets / "scenes" / "build.json", error)) return assets;
        if (folder == folder.parent_path()) return {};
    }
}

const std::filesystem::path& defaultAssetRoot() {
#ifdef __EMSCRIPTEN__
    static const std::filesystem::path root = "/assets";
#else
    static const std::filesystem::path root = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path() : findAssetRoot(self);
    }();
#endif
    return root;
}

} // namespace mallard
