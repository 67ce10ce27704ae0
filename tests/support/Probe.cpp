/*
 * Records the calls that test components receive as lines in one journal shared by the whole
 * process, so a test can compare the order of events with a list. The recording methods pass their
 * text in parts to write, which puts the label in front. Creating a ProbeWorld clears the journal,
 * so lines needed from an earlier world must be copied first.
 */
#include "support/Probe.h"

namespace mallard::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

MALLARD_DEFINE_COMPONENT(Probe, {.fields = {field<&Probe::label>("label"), field<&Probe::count>("count"),
                                            field<&Probe::target>("target"), field<&Probe::peer>("peer")},
                                 .methods = {method<&Probe::Ping>("Ping"), method<&Probe::Page>("Page"),
                                             method<&Probe::Scale>("Scale"), method<&Probe::Add>("Add"),
                                             method<&Probe::Chain>("Chain"), method<&Probe::Ticker>("Ticker")}});

MALLARD_DEFINE_COMPONENT(EarlyProbe, {.executionOrder = -10, .fields = {field<&Probe::label>("label")}});

void Probe::write(std::initializer_list<std::string_view> parts) {
    std::string line = label;
    for (std::string_view part : parts)
        line += part;
    journal().push_back(std::move(line));
}

std::string Probe::frame() const {
    return std::to_string(time().frameCount);
}

void Probe::Ping() {
    write({".Ping@", frame()});
}

void Probe::Page(int32_t page) {
    write({".Page(", std::to_string(page), ")"});
}

void Probe::Scale(float factor) {
    // std::to_string gives a float six decimals, so Scale(1.5f) on a probe labelled "p" writes
    // "p.Scale(1.500000)".
    write({".Scale(", std::to_string(factor), ")"});
}

void Probe::Chain() {
    write({".Chain@", frame()});
    // Ping is asked for by its registered name, after Chain's own line is written, so the journal
    // shows Chain first.
    invoke("Ping", 0.0f);
}

Routine Probe::Ticker() {
    // The first line is written before any wait, then one after each resume; the loop has no end
    // of its own.
    for (;;) {
        write({".tick@", frame()});
        co_await next_frame();
    }
}

Routine Probe::Waiter(float seconds) {
    write({".wait-begin@", frame()});
    co_await wait_seconds(seconds);
    write({".wait-end@", frame()});
}

ProbeWorld::ProbeWorld(float dt) : World(dt) {
    journal().clear();
}

} // namespace mallard::test
