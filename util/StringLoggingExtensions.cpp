// SPDX-License-Identifier: MIT
#include "util/StringLoggingExtensions.h"

#include <array>

namespace md {
namespace {

// Builds rich-text lines by joining an opening tag, the untouched message and a closing tag. The
// enum overload of Colored looks its name up in this table and hands it to the string overload.
// The enum's value is the index, so the entries must keep the order of Colors.
constexpr std::array<std::string_view, 21> kColorNames = {
    "aqua", "black", "blue", "brown", "cyan", "darkblue", "fuchsia", "green", "grey", "lightblue", "lime",
    "magenta", "maroon", "navy", "olive", "purple", "red", "silver", "teal", "white", "yellow"};

std::string Wrap(std::string_view open, std::string_view message, std::string_view close) {
    std::string out;
    out.reserve(open.size() + message.size() + close.size());
    out.append(open).append(message).append(close);
    return out;
}

}  // namespace

std::string_view ColorName(Colors color) {
    const auto index = static_cast<size_t>(color);
    // A negative value cast to size_t becomes huge, so the one upper-bound test rejects it too.
    return index < kColorNames.size() ? kColorNames[index] : std::string_view{};
}

std::string StringLoggingExtensions::Colored(std::string_view message, Colors color) {
    return Colored(message, ColorName(color));
}

std::string StringLoggingExtensions::Colored(std::string_view message, std::string_view colorCode) {
    // The temporary tag lives until the full expression ends, so Wrap's view of it stays valid.
    return Wrap("<color=" + std::string(colorCode) + ">", message, "</color>");
}

std::string StringLoggingExtensions::Sized(std::string_view message, int size) {
    return Wrap("<size=" + std::to_string(size) + ">", message, "</size>");
}

std::string StringLoggingExtensions::Bold(std::string_view message) { return Wrap("<b>", message, "</b>"); }

std::string StringLoggingExtensions::Italics(std::string_view message) { return Wrap("<i>", message, "</i>"); }

}  // namespace md
