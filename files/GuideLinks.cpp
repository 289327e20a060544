// The anchors are the ones that the guide's links were written for, so that they also work where
// the Markdown is read as it stands.
#include "files/GuideLinks.h"

namespace {
bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::string GuideAnchor(std::string_view heading) {
    std::string anchor;
    for (const char ch : heading) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAsciiAlnum(c) || c >= 0x80) anchor += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : ch;
        else if (c == ' ') anchor += '-';
        else if (c == '-' || c == '_') anchor += ch;
    }
    return anchor;
}

GuideLink ReadGuideLink(std::string_view target) {
    if (target.size() > 1 && target.front() == '#') return {GuideLink::Kind::Chapter, std::string(target.substr(1))};
    constexpr std::string_view folder = "../examples/", script = ".fnt";
    if (target.starts_with(folder) && target.ends_with(script)) {
        const std::string_view name = target.substr(folder.size());
        if (name.size() > script.size() && name.find_first_of("/\\") == std::string_view::npos)
            return {GuideLink::Kind::Example, std::string(name)};
    }
    return {};
}
