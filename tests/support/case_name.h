#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Testing {

/// `text` as a piece of a test name: runs of anything but ASCII letters and digits become one
/// '_', none at either end ("1.5K" -> "1_5K"). gtest allows nothing else in a name.
inline std::string NamePiece(std::string_view text) {
    std::string piece;
    bool isGap = false;
    for (char c : text) {
        const bool isWordChar =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!isWordChar) {
            isGap = true;
            continue;
        }
        if (isGap && !piece.empty()) piece += '_';
        isGap = false;
        piece += c;
    }
    return piece;
}

/// Names a parameterised case after its row's `name` (already a valid name piece).
struct CaseName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return std::string(row.param.name);
    }
};

/// Names each case "<index>_<text>" from the text `describe(row)` gives; the index keeps names
/// apart when two texts differ only in characters a name cannot hold.
template <class Describe>
auto CaseNameFrom(Describe describe) {
    return [describe = std::move(describe)](const auto& row) {
        const std::string piece = NamePiece(describe(row.param));
        return std::to_string(row.index) + (piece.empty() ? "" : "_" + piece);
    };
}

/// The same for rows that are texts themselves.
inline auto CaseNameFromText() {
    return CaseNameFrom([](std::string_view text) { return std::string(text); });
}

}  // namespace Testing
