#pragma once

#include <set>
#include <string>

// Gaps in a scene's wiring that per-frame code meets: each distinct line is logged as an error the first time,
// not on every frame.
class WiringGaps {
public:
    void report(const std::string& line);

private:
    std::set<std::string, std::less<>> reported_;
};
