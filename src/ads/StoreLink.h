#pragma once

#include <string>
#include <string_view>

// The store application's page of a game, named by its store package identifier.
inline std::string storePageLink(std::string_view package) {
    return "market://details?id=" + std::string(package);
}
