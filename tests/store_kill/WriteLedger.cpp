/*
 * Turns the store lines a game prints into a model of what its settings must hold, then compares a
 * store opened after a kill with that model. Each line passes through read, which picks the verb,
 * parse, which builds the write, and take, which checks the order. An announcement only fills
 * underWay_; known_ changes when the matching acknowledgement arrives. Lines must therefore be
 * read in printed order, and lost asked after the last of them.
 */
#include "store_kill/WriteLedger.h"

#include <charconv>
#include <set>

namespace mallard::test {
namespace {

constexpr std::string_view kPrefix = "mallard: ";

// The words after `verb ` when `line` starts with it.
std::optional<std::string_view> after(std::string_view line, std::string_view verb) {
    // The size test comes before the index, so line[verb.size()] is in range. The space keeps
    // longer words out: "storedX 1" does not count as "stored", and a bare "stored" is ignored
    // rather than reported as unreadable.
    if (!line.starts_with(verb) || line.size() <= verb.size() || line[verb.size()] != ' ') return std::nullopt;
    return line.substr(verb.size() + 1);
}

std::string shown(const SettingsStore::Values& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? "nothing" : std::to_string(it->second);
}

} // namespace

// "KEY VALUE" of a setting's lines; "KEY" or "every key" of a deletion's.
std::optional<WriteLedger::Write> WriteLedger::parse(std::string_view words, bool sets) {
    if (!sets) {
        if (words == "every key") return Write{.kind = Write::Kind::DeleteAll, .key = {}, .value = 0};
        return Write{.kind = Write::Kind::Delete, .key = std::string(words), .value = 0};
    }
    // The last space splits the words, so a key may contain spaces: "Best Score 12" gives the key
    // "Best Score" and the value 12.
    const size_t space = words.rfind(' ');
    if (space == std::string_view::npos) return std::nullopt;
    Write write{.kind = Write::Kind::Set, .key = std::string(words.substr(0, space)), .value = 0};
    const std::string_view number = words.substr(space + 1);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), write.value);
    // A number must fill the rest of the line: "12x" stops at the x and is refused, as are an
    // empty number and one that overflows int32_t.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return write;
}

void WriteLedger::apply(const Write& write, Values& values) {
    switch (write.kind) {
    case Write::Kind::Set:
        values.insert_or_assign(write.key, write.value);
        break;
    case Write::Kind::Delete:
        values.erase(write.key);
        break;
    case Write::Kind::DeleteAll:
        values.clear();
        break;
    }
}

std::string WriteLedger::read(std::string_view line) {
    if (!line.starts_with(kPrefix)) return {};
    line.remove_prefix(kPrefix.size());
    struct Verb {
        std::string_view word;
        bool announces; // said before the write; the others once it is durable
        bool sets;      // a value; the others delete
    };
    constexpr Verb kVerbs[] = {
        {"writing", true, true}, {"deleting", true, false}, {"stored", false, true}, {"deleted", false, false}};
    for (const Verb& verb : kVerbs)
        if (const std::optional<std::string_view> words = after(line, verb.word))
            return take(parse(*words, verb.sets), verb.announces, line);
    return {};
}

std::string WriteLedger::take(const std::optional<Write>& write, bool announced, std::string_view line) {
    if (!write) return "a store line that cannot be read: " + std::string(line);
    if (announced) {
        if (underWay_) return "a write was never acknowledged before the next began: " + std::string(line);
        underWay_ = write;
        return {};
    }
    // Kind, key and value must all match. An empty underWay_ is unequal too, because write holds a
    // value here. Returning before apply leaves known_, the pending write and the count as they
    // were.
    if (underWay_ != write) return "an acknowledgement of a write not announced: " + std::string(line);
    apply(*write, known_);
    underWay_.reset();
    ++acknowledged_;
    return {};
}

WriteLedger::Values WriteLedger::withWriteDone() const {
    Values done = known_;
    if (underWay_) apply(*underWay_, done);
    return done;
}

bool WriteLedger::holdsWriteDone(const Values& stored) const {
    // A write that changes nothing, such as setting Level to 1 when it is already 1, gives false:
    // the store looks the same with or without it.
    return underWay_ && stored != known_ && stored == withWriteDone();
}

std::vector<std::string> WriteLedger::lost(const Values& stored) const {
    const Values done = withWriteDone();
    if (stored == known_ || stored == done) return {};
    std::set<std::string> keys;
    for (const Values* values : std::initializer_list<const Values*>{&stored, &known_, &done})
        for (const auto& entry : *values)
            keys.insert(entry.first);
    std::vector<std::string> lostKeys;
    // Takes keys from all three maps, so a key missing from the store is still checked. With Level
    // and SavedLevel known as 1 and "every key" being deleted, a store of only Level 1 passes here
    // key by key: Level matches known_, SavedLevel matches done as "nothing".
    for (const std::string& key : keys) {
        const std::string holds = shown(stored, key);
        if (holds != shown(known_, key) && holds != shown(done, key))
            lostKeys.push_back(key + " holds " + holds + "; acknowledged " + shown(known_, key));
    }
    // Every key matches one of the two, but not all the same one: a write of several keys was cut in half.
    if (lostKeys.empty()) lostKeys.push_back("the store holds part of a write of several keys");
    return lostKeys;
}

} // namespace mallard::test
