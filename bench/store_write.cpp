// Committed writes to the SQLite settings store: every write is synced to disk before it returns.
// The store lives in a fresh folder under --dir (default: the system's temp folder), removed afterwards.
#include "BenchUtil.h"
#include "platform/store/SqliteSettingsStore.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const int n = bench::intArg(argc, argv, "--writes", 2000);
    std::filesystem::path dir = std::filesystem::temp_directory_path();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--dir") dir = argv[i + 1];
    const bench::FreshFolder folder(dir, "mallard-store-bench");
    if (folder.path().empty()) return 1;

    std::vector<double> samples;
    {
        mallard::SqliteSettingsStore store(folder.path() / "settings.db");
        if (!store.isDurable()) return 1;
        const char* keys[] = {"Level", "SavedLevel", "TotalMoney", "Tutorial", "loading", "Texture"};
        for (int i = 0; i < n; ++i) {
            const double t0 = bench::nowUs();
            const bool written = store.setInt(keys[i % 6], i);
            samples.push_back(bench::nowUs() - t0);
            if (!written) return 1; // a failed write is no sample of a committed one
        }
    }
    const bench::Stats s = bench::stats(samples);
    std::printf("store_write writes=%d median_us=%.1f mean_us=%.1f\n", n, s.median, s.mean);
    return 0;
}
