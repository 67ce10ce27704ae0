#pragma once

#include "platform/store/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard::test {

// What a game run with --print-writes has said about its store: the values it acknowledged (each line "stored KEY
// VALUE" comes once the write is durable) on top of what the store held when the run started, and the one write that
// may be under way ("writing KEY VALUE" said, its acknowledgement not yet). A killed run leaves the store holding
// either the acknowledged values or those with the write under way done; anything else is a lost value.
class WriteLedger {
public:
    using Values = SettingsStore::Values;

    explicit WriteLedger(Values known = {}) : known_(std::move(known)) {}

    // Reads one whole line of the game's output; other lines than the store's are ignored. Returns an error when the
    // store's lines break their order: an acknowledgement of a write not announced, or a write that was never
    // acknowledged before the next began (it was not durable).
    std::string read(std::string_view line);

    // Every key whose value in `stored` (the store opened after a kill) is neither acknowledged nor the write under
    // way, as "KEY holds X; acknowledged Y". Empty when nothing was lost.
    std::vector<std::string> lost(const Values& stored) const;

    // Whether a write was under way at the kill, and whether `stored` holds it done (else nothing of it).
    bool writeUnderWay() const { return underWay_.has_value(); }
    bool holdsWriteDone(const Values& stored) const;

    const Values& known() const { return known_; }
    int acknowledged() const { return acknowledged_; }

private:
    struct Write {
        enum class Kind { Set, Delete, DeleteAll };
        Kind kind = Kind::Set;
        std::string key;
        int32_t value = 0;
        bool operator==(const Write&) const = default;
    };

    Values withWriteDone() const;
    std::string take(const std::optional<Write>& write, bool announced, std::string_view line);
    static std::optional<Write> parse(std::string_view words, bool sets);
    static void apply(const Write& write, Values& values);

    Values known_;
    std::optional<Write> underWay_;
    int acknowledged_ = 0;
};

} // namespace mallard::test
