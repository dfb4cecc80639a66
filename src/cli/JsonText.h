// Small helpers for the JSON the tools print: quoting text and joining values.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

// `text` as a JSON string literal, with quotes, backslashes and control
// characters escaped.
inline std::string JsonQuote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(c));
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

// "[a,b,c]" from values already written as JSON.
inline std::string JsonArray(const std::vector<std::string>& items) {
    std::string array = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            array += ',';
        }
        array += items[i];
    }
    return array + "]";
}

} // namespace tintrove
