/*
 * Resolves the alignment name of a text component to a horizontal and vertical pair through a
 * fixed table. Creation only reports a bad alignment or font size and leaves both fields as
 * authored. align() repeats the lookup on each call, so an alignment assigned later takes effect
 * without any refresh.
 */
#include "platform/ui/Text.h"

#include "platform/core/Log.h"

#include <array>
#include <optional>

namespace mallard {

MALLARD_DEFINE_COMPONENT(Text,
                         {.fields = {field<&Text::text>("text"), field<&Text::fontSize>("fontSize").range(1, 1000),
                                     field<&Text::color>("color"), field<&Text::alignment>("alignment"),
                                     field<&Text::font>("font"), field<&Text::raycastTarget>("raycastTarget")}});

namespace {

struct NamedAlignment {
    const char* name;
    TextAlignment alignment;
};

constexpr std::array<NamedAlignment, 9> kAlignments{{
    {"upperLeft", {TextHorizontal::Left, TextVertical::Upper}},
    {"upperCenter", {TextHorizontal::Center, TextVertical::Upper}},
    {"upperRight", {TextHorizontal::Right, TextVertical::Upper}},
    {"middleLeft", {TextHorizontal::Left, TextVertical::Middle}},
    {"middleCenter", {TextHorizontal::Center, TextVertical::Middle}},
    {"middleRight", {TextHorizontal::Right, TextVertical::Middle}},
    {"lowerLeft", {TextHorizontal::Left, TextVertical::Lower}},
    {"lowerCenter", {TextHorizontal::Center, TextVertical::Lower}},
    {"lowerRight", {TextHorizontal::Right, TextVertical::Lower}},
}};

// The match is exact, case included: "upperLeft" is found, "UpperLeft" is not. An empty result
// lets onCreated tell a bad name from a real upper left.
std::optional<TextAlignment> parseAlignment(const std::string& name) {
    for (const NamedAlignment& a : kAlignments)
        if (name == a.name) return a.alignment;
    return std::nullopt;
}

} // namespace

void Text::onCreated() {
    if (!parseAlignment(alignment))
        Log::error(describe() + ": alignment \"" + alignment +
                   "\" is not a known alignment (\"upperLeft\" ... \"lowerRight\"); the text aligns upper left");
    if (fontSize <= 0) Log::error(describe() + ": fontSize " + std::to_string(fontSize) + " must be positive");
}

// An unknown name falls back to the member defaults of TextAlignment, which have to stay left and
// upper for the message in onCreated to be true.
TextAlignment Text::align() const {
    return parseAlignment(alignment).value_or(TextAlignment{});
}

} // namespace mallard
