#pragma once
// Shared by the setting table tests: members set away from their defaults,
// the elements a table needs, and the rows whose members differ.
#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include <pugixml.hpp>

#include "xml/SettingTable.h"

inline bool IsRoundTripped(uint8_t flags) { return !(flags & (kReadOnly | kWriteOnly)); }

// Gives every member a table binds a value that differs from its default and
// from the other members of its kind, so that a row written, read or copied
// into the wrong member shows too. Reals keep a fraction (0.25) so that both
// languages print them alike.
template <class Owner>
void SetNonDefaults(std::span<const SettingRow<Owner>> rows, Owner& owner) {
    int n = 0;
    for (const SettingRow<Owner>& r : rows) {
        if (!r.bind) continue;
        ++n;
        std::visit(
            [&](auto* value) {
                using T = std::remove_pointer_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>) *value = !*value;
                else if constexpr (std::is_same_v<T, double>) *value = 0.25 + n;
                else if constexpr (std::is_same_v<T, uint32_t>) *value = 0x102030u + n;
                else if constexpr (std::is_same_v<T, std::string>) *value = "value " + std::to_string(n);
                else *value = r.kind == SettingKind::Saturation ? 1 + n % 99 : 1000 + n;
            },
            r.bind(owner));
    }
}

// The names of the rows whose member differs between `a` and `b`.
template <class Owner>
std::string Differences(std::span<const SettingRow<Owner>> rows, Owner& a, Owner& b) {
    std::string out;
    for (const SettingRow<Owner>& r : rows) {
        if (!r.bind || !IsRoundTripped(r.flags)) continue;
        const bool same = std::visit([&](auto* x) { return *x == *std::get<decltype(x)>(r.bind(b)); }, r.bind(a));
        if (!same) out += std::string(r.name) + " ";
    }
    return out;
}

// An element for every Element row, under `base`.
template <class Owner>
void MakeElements(std::span<const SettingRow<Owner>> rows, pugi::xml_node base) {
    for (const SettingRow<Owner>& r : rows)
        if (r.kind == SettingKind::Element) setting_detail::FindPath(base, r.name, true);
}
