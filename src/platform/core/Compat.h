#pragma once

// The C++20 pieces our code uses that the browser build's libc++ 13 lacks, given the standard's names so that the
// code is written once. The browser build includes this header in every file; elsewhere it only includes the
// standard headers, which hold all of it. Remove a piece here once the browser toolchain has it.

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <compare>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// Coroutines are there, under their pre-standard names: the compiler looks the traits up in std::experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// Reading a float or double as from_chars does: no leading space or '+', no hexadecimal, the C locale; the longest
// number there is read and the rest left.
template <class Number>
requires(is_same_v<Number, float> || is_same_v<Number, double>) from_chars_result
    from_chars(const char* first, const char* last, Number& value) {
    const std::string text(first, last);
    const char* digits = text.c_str() + (text.starts_with('-') ? 1 : 0);
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' || hex)
        return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const Number read = is_same_v<Number, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = read;
    return {ptr, errc()};
}

// Arrays compare three-way element by element, so that structs holding one can default their <=>.
template <class T, size_t N>
constexpr auto operator<=>(const array<T, N>& a, const array<T, N>& b) -> decltype(a[0] <=> b[0]) {
    for (size_t i = 0; i < N; ++i)
        if (const auto order = a[i] <=> b[i]; order != 0) return order;
    return decltype(a[0] <=> b[0])::equivalent;
}

// The range algorithms, over a whole range with an optional projection: the forms our code calls.
namespace ranges {

template <class Range, class Pred, class Proj = identity> bool any_of(Range&& r, Pred pred, Proj proj = {}) {
    return std::any_of(std::begin(r), std::end(r), [&](auto&& x) { return std::invoke(pred, std::invoke(proj, x)); });
}

template <class Range, class Pred, class Proj = identity> bool all_of(Range&& r, Pred pred, Proj proj = {}) {
    return std::all_of(std::begin(r), std::end(r), [&](auto&& x) { return std::invoke(pred, std::invoke(proj, x)); });
}

template <class Range, class Pred, class Proj = identity> bool none_of(Range&& r, Pred pred, Proj proj = {}) {
    return !ranges::any_of(r, pred, proj);
}

template <class Range, class Pred, class Proj = identity> auto count_if(Range&& r, Pred pred, Proj proj = {}) {
    return std::count_if(std::begin(r), std::end(r), [&](auto&& x) { return std::invoke(pred, std::invoke(proj, x)); });
}

template <class Range, class Pred, class Proj = identity> auto find_if(Range&& r, Pred pred, Proj proj = {}) {
    return std::find_if(std::begin(r), std::end(r), [&](auto&& x) { return std::invoke(pred, std::invoke(proj, x)); });
}

template <class Range, class T, class Proj = identity> auto find(Range&& r, const T& value, Proj proj = {}) {
    return std::find_if(std::begin(r), std::end(r), [&](auto&& x) { return std::invoke(proj, x) == value; });
}

template <class Range, class T, class Comp = std::less<>, class Proj = identity>
auto upper_bound(Range&& r, const T& value, Comp comp = {}, Proj proj = {}) {
    return std::upper_bound(std::begin(r), std::end(r), value,
                            [&](const T& v, auto&& x) { return std::invoke(comp, v, std::invoke(proj, x)); });
}

template <class Range, class Comp = std::less<>, class Proj = identity>
void stable_sort(Range&& r, Comp comp = {}, Proj proj = {}) {
    std::stable_sort(std::begin(r), std::end(r),
                     [&](auto&& a, auto&& b) { return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b)); });
}

} // namespace ranges
} // namespace std

#endif
